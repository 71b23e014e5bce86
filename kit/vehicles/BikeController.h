#pragma once
// A motorbike: a raycast vehicle on two pairs of wheels set close together, kept upright by a
// lean controller that leans it into turns in proportion to steering and speed. Same inputs,
// gearbox and drive modes as the car.

#include "kit/vehicles/WheeledVehicle.h"

namespace kit {

struct BikeSettings : DrivetrainSettings, SteeringSettings {
  BikeSettings();
  // Lean into turns: full steering at leanFullSpeed (km/h) and above gives maxLean degrees.
  float maxLean = 30;
  float leanFullSpeed = 40;
  // Lean controller: angular acceleration per radian of error, and per rad/s of roll rate.
  float leanStiffness = 60;
  float leanDamping = 14;
};

class BikeController : public WheeledVehicle {
 public:
  BikeController() = default;
  explicit BikeController(BikeSettings settings, GearboxSettings gearbox = {});

  BikeSettings settings;

  // Roll about the bike's nose in degrees, positive leaning left (the root's Z angle).
  float leanAngle() const;
  // The lean the controller is steering towards.
  float targetLean() const { return targetLean_; }

 protected:
  void Drive(float dt) override;
  const char* kind() const override { return "BikeController"; }

 private:
  void HoldLean();

  float targetLean_ = 0;
};

}  // namespace kit
