#pragma once
// The game's own app-open splash: the game's name and icon with an entrance, shown in place of a
// network app-open ad. While it is up no banner may be requested.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class InHouseAppOpen : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> AppIcon;
  engine::Ref<engine::Text> AppName;
  engine::Ref<engine::Animator> anim;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
