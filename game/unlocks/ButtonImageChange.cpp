/*
 * Swaps the sprite of the image on its own object according to a weapon name. Index stores the
 * name and raises bWeapon; Redraw acts only while that flag is up and lowers it once a picture
 * matched. UnEquipImage sets the fist sprite without touching name or flag.
 */
#include "game/unlocks/ButtonImageChange.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<ButtonImageChange>;
}

ButtonImageChange* ButtonImageChange::instance() { return Slot::Get(); }

void ButtonImageChange::Awake() { Slot::ClaimLast(this); }

void ButtonImageChange::OnDestroy() {
  // A newer instance may already hold the slot, so only the current holder empties it.
  if (Slot::Get() == this) Slot::Clear();
}

void ButtonImageChange::Start() {
  mainButton = GetComponent<engine::Image>();
  bWeapon = false;
}

void ButtonImageChange::Index(std::string_view name) {
  weaponName = std::string(name);
  bWeapon = true;
  engine::Log::Info("WeaponName Is {}", weaponName);
  if (ButtonImageChange* shared = instance()) shared->Redraw();
}

void ButtonImageChange::Redraw() {
  engine::Log::Info("weapon is {}", weaponName);
  engine::Log::Info("Image");
  if (!bWeapon) return;
  // Holds addresses of the picture members, so building the table copies no shared_ptr.
  const std::array<std::pair<const char*, const std::shared_ptr<engine::Texture2D>*>, 5> pictures = {{
      {"Rifle", &rifleImage},
      {"RPG", &rpgImage},
      {"Pistol", &pistolImage},
      {"Sniper", &sniperImage},
      {"Melee", &meleeImage},
  }};
  // A name not in the table, such as "Knife", falls through: the picture stays and bWeapon remains
  // set.
  for (const auto& [name, picture] : pictures) {
    if (weaponName != name) continue;
    if (mainButton) mainButton->sprite = *picture;
    engine::Log::Info("{}Image", name);
    bWeapon = false;
    return;
  }
}

void ButtonImageChange::UnEquipImage() {
  engine::Log::Info("UnEqImage");
  if (mainButton) mainButton->sprite = punchImage;
}

}  // namespace game
