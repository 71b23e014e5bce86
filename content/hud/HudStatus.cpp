// The player's status in the top-left corner: health as a bar and a number, the weapon in hand
// with its rounds (clip / carried), and the wanted stars under them.
#include <algorithm>
#include <cctype>
#include <string>

#include <fmt/format.h>

#include "content/hud/GameHud.h"
#include "content/ui/Palette.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/Health.h"

namespace content {

namespace {

using engine::Transform;
namespace pal = ui::palette;

// Draws the player's health, weapon and rounds in the corner and lays out the wanted stars.
// BuildStatus creates the widgets once and hands them to StatusReadout, which reads the player's
// components every frame and writes the results into them. The stars are only placed here and
// passed out through parts.stars, for BuildPhone to give to the police, so BuildStatus has to run
// before it.
constexpr glm::vec4 kChip{0.04f, 0.05f, 0.11f, 0.78f};
constexpr float kBarWidth = 210;

// toupper needs a value that fits unsigned char; a negative char would be undefined behaviour. It
// works byte by byte.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

class StatusReadout : public engine::Behaviour {
 public:
  engine::Ref<kit::Health> health;
  engine::Ref<kit::EquipSlots> slots;
  engine::Ref<kit::AmmoManager> ammo;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> healthText, weaponText, ammoText;

  void Update() override {
    if (health && bar) {
      // A maximum below 1 counts as 1, which avoids dividing by zero. With 40 of 200 the bar fills
      // to 0.2 and turns to the danger colour, as 40 is under 60. The number drops its fraction,
      // so 99.9 reads 99.
      const float max = std::max(health->maxHealth(), 1.0f);
      bar->SetFillAmount(std::clamp(health->currentHealth() / max, 0.0f, 1.0f));
      bar->color = health->currentHealth() < 0.3f * max ? pal::kDanger : pal::kSuccess;
      if (healthText) healthText->text = std::to_string(static_cast<int>(health->currentHealth()));
    }
    const kit::Weapon* weapon = slots ? slots->currentWeapon() : nullptr;
    if (weaponText) weaponText->text = weapon ? Upper(weapon->name) : "FISTS";
    if (!ammoText) return;
    // A weapon can only come from slots, so slots is not null when its index is read here.
    const kit::AmmoState* rounds = weapon && ammo ? ammo->state(slots->currentIndex()) : nullptr;
    // A missing state or a clip size of 0 gives dashes; 12 in the clip and 90 carried gives 12 /
    // 90.
    ammoText->text =
        rounds && rounds->clipSize > 0 ? fmt::format("{} / {}", rounds->clip, rounds->reserve) : "--";
  }
};

engine::Image* Chip(const char* name, Transform* screen, glm::vec2 offset, glm::vec2 size) {
  engine::Image* chip = engine::MakeImage(name, screen, {0, 0}, size, kChip);
  ui::SetRounded(*chip, 16);
  // Taps pass through the readouts to whatever lies behind.
  chip->raycastTarget = false;
  ui::Pin(chip->gameObject().GetComponent<engine::RectTransform>(), {0, 1}, offset);
  return chip;
}

}  // namespace

void BuildStatus(HudParts& parts, engine::GameObject* player) {
  Transform* screen = parts.screen;
  auto* readout = parts.root->AddComponent<StatusReadout>();
  // Without a player the references stay empty: the bar and number keep their starting look, and
  // the texts show FISTS and dashes.
  if (player) {
    readout->health = player->GetComponent<kit::Health>();
    readout->slots = player->GetComponent<kit::EquipSlots>();
    readout->ammo = player->GetComponent<kit::AmmoManager>();
  }

  engine::Image* life = Chip("HealthBar", screen, {24, -24}, {330, 56});
  Transform* lt = &life->transform();
  ui::MakeIcon("HeartIcon", lt, ui::Icon::Heart, {-135, 0}, 34, pal::kDanger);
  engine::Image* track = engine::MakeImage("Track", lt, {-5, 0}, {kBarWidth, 16}, pal::kTrack);
  ui::SetRounded(*track, 8);
  // Same size as the track, so a full bar covers it.
  engine::Image* fill =
      engine::MakeImage("Fill", &track->transform(), {0, 0}, {kBarWidth, 16}, pal::kSuccess);
  ui::SetRounded(*fill, 8);
  readout->bar = fill;
  readout->healthText = ui::MakeLabel("HealthText", lt, "100", ui::TextStyle::Heading, {130, 0}, {70, 40});

  engine::Image* gun = Chip("WeaponReadout", screen, {24, -90}, {330, 56});
  Transform* gt = &gun->transform();
  ui::MakeIcon("GunIcon", gt, ui::Icon::Gun, {-135, 0}, 34, pal::kAccentText);
  engine::Text* name = ui::MakeLabel("WeaponText", gt, "FISTS", ui::TextStyle::Body, {-30, 0}, {170, 40});
  name->fontStyle = engine::FontStyle::Bold;
  name->alignment = engine::TextAnchor::MiddleLeft;
  readout->weaponText = name;
  engine::Text* ammo =
      ui::MakeLabel("AmmoText", gt, "--", ui::TextStyle::Heading, {95, 0}, {140, 40}, pal::kAccentText);
  ammo->wrap = false;
  readout->ammoText = ammo;

  // Five slots always; the police light them as the wanted level rises.
  for (int i = 0; i < 5; ++i) {
    // Star 4 lands at 24 + 4 * 44 = 200.
    const glm::vec2 at{24.0f + 44.0f * i, -156};
    engine::Image* slot = ui::MakeIcon("StarSlot", screen, ui::Icon::Star, {0, 0}, 34, {1, 1, 1, 0.22f});
    ui::Pin(slot->gameObject().GetComponent<engine::RectTransform>(), {0, 1}, at);
    // Made after the dim slot at the same place, so it draws over it once switched on.
    engine::Image* star =
        ui::MakeIcon("Star" + std::to_string(i), screen, ui::Icon::Star, {0, 0}, 34, pal::kGold);
    ui::Pin(star->gameObject().GetComponent<engine::RectTransform>(), {0, 1}, at);
    star->gameObject().SetActive(false);
    parts.stars[static_cast<size_t>(i)] = &star->gameObject();
  }
}

}  // namespace content
