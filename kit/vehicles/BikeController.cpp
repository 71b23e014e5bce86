#include "kit/vehicles/BikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kit/vehicles/SteeringMath.h"

namespace kit {

BikeController::BikeController(BikeSettings s, GearboxSettings g)
    : WheeledVehicle(std::move(g)), settings(s) {}

float BikeController::leanAngle() const {
  const engine::Transform& t = transform();
  return glm::degrees(std::atan2(t.right().y, t.up().y));
}

void BikeController::Drive(float dt) {
  const DriveInput& in = lastInput_;
  steer_ = MoveTowards(steer_, in.steer, settings.steerRate * dt);
  const float steerAngle = SteerAngle(settings.maxSteerAngle, settings.highSpeedSteerShare, speed_) * steer_;

  const DriveCommand cmd = gearbox.Step(forwardSpeed_, in.throttle);
  const bool boosting = in.shift && cmd.drive != 0 && shiftPower_ > 0;
  shiftPower_ = std::clamp(
      shiftPower_ + (boosting ? -settings.boostDrainPerSecond : settings.boostRefillPerSecond) * dt, 0.0f,
      100.0f);
  const float driveForce = cmd.drive * settings.engineForce * (boosting ? settings.boostFactor : 1.0f);
  const bool coasting = cmd.drive == 0 && cmd.brake == 0;
  for (int i = 0; i < chassis_.wheelCount(); ++i) {
    const WheelSetup& w = chassis_.wheel(i);
    float brake = cmd.brake * settings.brakeForce;
    if (in.handBrake && w.handBraked) brake += settings.handBrakeForce;
    if (coasting) brake += settings.coastBrakeForce;
    chassis_.SetEngineForce(i, w.driven && brake == 0 ? driveForce : 0.0f);
    chassis_.SetBrakeForce(i, brake, dt);
    if (w.steered) chassis_.SetSteering(i, glm::radians(steerAngle));
  }

  // Into a right turn means rolling right, which is a negative angle about the nose.
  const float speedShare = std::clamp(speed_ / settings.leanFullSpeed, 0.0f, 1.0f);
  targetLean_ = -steer_ * settings.maxLean * speedShare * (forwardSpeed_ < 0 ? 0.0f : 1.0f);
  HoldLean();
}

void BikeController::HoldLean() {
  const glm::vec3 nose = transform().forward();
  const float error = glm::radians(targetLean_ - leanAngle());
  const float rate = glm::dot(body_->angularVelocity(), nose);
  const float accel = settings.leanStiffness * error - settings.leanDamping * rate;
  body_->AddTorque(nose * accel, engine::ForceMode::Acceleration);
}

}  // namespace kit
