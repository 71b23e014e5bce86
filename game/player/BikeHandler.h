#pragma once
// Pins the rider's hands to the bike's handlebar grips every frame, so the hands follow the bar
// as it steers whatever the riding clip does with the arms.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BikeHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> leftHandle, rightHandle, leftHand, rightHand;

  void Update() override;
};

}  // namespace game
