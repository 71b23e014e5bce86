#pragma once
// The drivetrain step car and bike share, once per fixed step: the gearbox turns throttle and road
// speed into gear, revs and a drive/brake request, the boost reserve drains or refills, and the
// request becomes newtons for each wheel. Pure arithmetic over a Gearbox: the vehicle applies the
// result to its chassis.

#include "kit/vehicles/Gearbox.h"

namespace kit {

// Defaults are the car's; the bike sets its own.
struct DrivetrainSettings {
  float engineForce = 2200;     // newtons per driven wheel in first gear
  float brakeForce = 2500;      // newtons per wheel at full brake
  float handBrakeForce = 4000;  // newtons per hand-braked wheel
  float coastBrakeForce = 60;   // engine braking per wheel with the throttle released
  float boostFactor = 1.6f;     // engine force multiplier while boosting
  float boostDrainPerSecond = 25;
  float boostRefillPerSecond = 8;
};

struct DrivetrainInput {
  float forwardSpeed = 0;  // km/h along the nose, negative rolling backwards
  float throttle = 0;      // -1..1
  bool boost = false;      // the boost key is held
  float dt = 0;
};

struct DrivetrainForces {
  float drive = 0;  // signed newtons for each driven wheel
  float brake = 0;  // newtons for every wheel, before any hand brake
  bool boosting = false;
};

struct WheelForces {
  float engine = 0;
  float brake = 0;
};

class Drivetrain {
 public:
  // Boost left, 0..100: boosting needs some and a request to drive; otherwise it refills.
  static DrivetrainForces Step(const DrivetrainSettings& settings, Gearbox& gearbox, float& boostLeft,
                               const DrivetrainInput& in);
  // One wheel's share. Bullet ignores a wheel's brake while it has engine force, so a braked
  // wheel gets none.
  static WheelForces ForWheel(const DrivetrainSettings& settings, const DrivetrainForces& forces, bool driven,
                              bool handBraking);
};

}  // namespace kit
