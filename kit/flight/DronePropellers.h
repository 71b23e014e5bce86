#pragma once
// The drone rig's propellers, spun from the flight input: the rotation-input step sets the common
// speed from the lift, the rotation-differential step speeds up the propellers that would push
// the rig the way it is asked to go and turns each one. Propellers are listed front-left,
// front-right, rear-left, rear-right; front-left and rear-right turn clockwise.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "kit/flight/DroneFlight.h"

namespace kit {

class DronePropellers : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> propellers;
  engine::Ref<DroneFlight> flight;
  float idleSpeed = 600;  // degrees per second with no lift input
  float maxSpeed = 2400;
  float differential = 0.3f;  // share of speed added or taken by pitch, roll and yaw

  // Finds the flight component among the parents when none is set.
  void Setup();
  void RotationInputStep();
  void RotationDifferentialStep();
  float baseSpeed() const { return base_; }
  // Per propeller, signed by its turning direction, as the last step set it.
  const std::array<float, 4>& speeds() const { return speeds_; }

  void Start() override { Setup(); }
  void Update() override;

 private:
  float base_ = 0;
  std::array<float, 4> speeds_{};
};

}  // namespace kit
