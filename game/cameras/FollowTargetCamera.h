#pragma once
// A camera that eases after a point riding on a vehicle: it takes the point's place and the
// point's heading, but never its pitch or roll, so the horizon stays level when the vehicle
// climbs, banks or rolls over. It runs after every frame's updates, once the vehicle has moved.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class FollowTargetCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;
  float PositionFolowForce = 10;  // per second: share of the way to the point covered
  float RotationFolowForce = 5;   // per second: share of the turn towards the heading

  void LateUpdate() override;
};

}  // namespace game
