/*
 * Runs the gearbox, settles the boost reserve, then scales the request to newtons, which ForWheel
 * shares out wheel by wheel. The state it changes, gearbox and reserve, belongs to the caller, so
 * a second Step in one physics step would drain or refill twice.
 */
#include "kit/vehicles/Drivetrain.h"

#include <algorithm>

namespace kit {

DrivetrainForces Drivetrain::Step(const DrivetrainSettings& s, Gearbox& gearbox, float& boostLeft,
                                  const DrivetrainInput& in) {
  const DriveCommand cmd = gearbox.Step(in.forwardSpeed, in.throttle);
  DrivetrainForces out;
  // Decided before the reserve drains, so a step that starts with a little boost left still gets
  // the full factor.
  out.boosting = in.boost && cmd.drive != 0 && boostLeft > 0;
  const float rate = out.boosting ? -s.boostDrainPerSecond : s.boostRefillPerSecond;
  boostLeft = std::clamp(boostLeft + rate * in.dt, 0.0f, 100.0f);
  out.drive = cmd.drive * s.engineForce * (out.boosting ? s.boostFactor : 1.0f);
  out.brake = cmd.brake * s.brakeForce;
  // Also reached with the throttle down at the gear's limiter, where Pull gives 0.
  if (cmd.drive == 0 && cmd.brake == 0) out.brake += s.coastBrakeForce;
  return out;
}

WheelForces Drivetrain::ForWheel(const DrivetrainSettings& s, const DrivetrainForces& forces, bool driven,
                                 bool handBraking) {
  WheelForces w;
  w.brake = forces.brake + (handBraking ? s.handBrakeForce : 0.0f);
  w.engine = driven && w.brake == 0 ? forces.drive : 0.0f;
  return w;
}

}  // namespace kit
