#pragma once
// Keeps the HUD's fire button picture in step with the weapon in hand: a rifle, a rocket
// launcher, a pistol, a sniper rifle or a blade, and the fist once nothing is held.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

namespace game {

class ButtonImageChange : public engine::Behaviour {
 public:
  // The last one created; empty once it is gone.
  static ButtonImageChange* instance();

  engine::Ref<engine::Image> mainButton;
  std::shared_ptr<engine::Texture2D> rifleImage, meleeImage, sniperImage, pistolImage, rpgImage, punchImage;
  std::string weaponName;
  bool bWeapon = false;

  // Bound to the HUD's weapon selection: "Rifle", "RPG", "Pistol", "Sniper" or "Melee".
  void Index(std::string_view name);
  // Bound to the HUD's unequip.
  void UnEquipImage();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Redraw();
};

}  // namespace game
