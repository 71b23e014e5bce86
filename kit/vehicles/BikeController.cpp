#include "kit/vehicles/BikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

BikeSettings::BikeSettings()
    : DrivetrainSettings{.engineForce = 800,
                         .brakeForce = 900,
                         .handBrakeForce = 1500,
                         .coastBrakeForce = 20,
                         .boostFactor = 1.5f,
                         .boostDrainPerSecond = 25,
                         .boostRefillPerSecond = 8},
      SteeringSettings{.maxSteerAngle = 30, .highSpeedSteerShare = 0.3f, .steerRate = 3} {}

BikeController::BikeController(BikeSettings s, GearboxSettings g)
    : WheeledVehicle(std::move(g)), settings(s) {}

float BikeController::leanAngle() const {
  const engine::Transform& t = transform();
  return glm::degrees(std::atan2(t.right().y, t.up().y));
}

void BikeController::Drive(float dt) {
  // A bike's hand brake slows it without letting the tail slide: the wheels keep their grip.
  DriveWheels(settings, settings, 1.0f, dt);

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
