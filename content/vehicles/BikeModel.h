#pragma once
// A drivable bike with its looks around the kit's bike: frame, tank, seat, two wheels that spin
// with the kit's wheel pairs and a fork with handlebar that steers with the front pair.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/vehicles/VehicleBuilders.h"

namespace content::vehicles {

// Turns the fork (handlebar, front lamp) to the front wheel's steering angle every frame.
class BikeHandlebar : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> frontWheel;
  // Degrees about the bike's up axis, positive to the right.
  float angle() const { return angle_; }
  void LateUpdate() override;

 private:
  float angle_ = 0;
};

// Children added to the kit's bike: "Frame", "Fork" (with "Handlebar", which carries the rider's grip
// points "LeftHandle" and "RightHandle"), "RiderSeat" (where a rider's hips go, on top of the seat),
// "LeftPeg" and "RightPeg" (where the rider's ankles go) and a "WheelModel" under the left wheel of
// each pair.
engine::GameObject* MakeBikeModel(uint32_t seed, const kit::BikeBuild& build = {});

}  // namespace content::vehicles
