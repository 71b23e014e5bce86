#pragma once
// Pins the character's hands to two targets in the animator's IK pass: the bike's handlebars.
// The HUD switches it off for the reverse pose and on again at rest.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerHands : public engine::Behaviour {
 public:
  static PlayerHands* Instance();

  engine::Ref<engine::Transform> leftHandIKTarget, rightHandIKTarget;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> leftHand, rightHand;

  void Awake() override;
  void Start() override;
  void OnAnimatorIK(int layerIndex) override;
};

}  // namespace game
