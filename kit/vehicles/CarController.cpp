#include "kit/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/SteeringMath.h"

namespace kit {

CarController::CarController(CarSettings s, GearboxSettings g) : WheeledVehicle(std::move(g)), settings(s) {}

void CarController::Drive(float dt) {
  const DriveInput& in = lastInput_;

  steer_ = MoveTowards(steer_, in.steer, settings.steerRate * dt);
  const float steerAngle = SteerAngle(settings.maxSteerAngle, settings.highSpeedSteerShare, speed_) * steer_;

  DriveCommand cmd = gearbox.Step(forwardSpeed_, in.throttle);
  const bool boosting = in.shift && cmd.drive != 0 && shiftPower_ > 0;
  shiftPower_ = std::clamp(
      shiftPower_ + (boosting ? -settings.boostDrainPerSecond : settings.boostRefillPerSecond) * dt, 0.0f,
      100.0f);
  const float driveForce = cmd.drive * settings.engineForce * (boosting ? settings.boostFactor : 1.0f);
  const bool coasting = cmd.drive == 0 && cmd.brake == 0;

  for (int i = 0; i < chassis_.wheelCount(); ++i) {
    const WheelSetup& w = chassis_.wheel(i);
    const bool handBraking = in.handBrake && w.handBraked;
    float brake = cmd.brake * settings.brakeForce;
    if (handBraking) brake += settings.handBrakeForce;
    if (coasting) brake += settings.coastBrakeForce;
    // Bullet ignores a wheel's brake while it has engine force, so a braked wheel gets none.
    chassis_.SetEngineForce(i, w.driven && brake == 0 ? driveForce : 0.0f);
    chassis_.SetBrakeForce(i, brake, dt);
    chassis_.SetFrictionSlip(i, suspension.frictionSlip * (handBraking ? settings.handBrakeGrip : 1.0f));
    if (w.steered) chassis_.SetSteering(i, glm::radians(steerAngle));
  }
}

void CarController::PlayOpenDoor() {
  if (engine::AudioSource* s = openDoorSound.get()) s->Play();
}

void CarController::PlayCloseDoor() {
  if (engine::AudioSource* s = closeDoorSound.get()) s->Play();
}

void CarController::ReportHealth(float health) {
  SetSmoke(health < smokeBelowHealth);
  SetFire(health < fireBelowHealth);
}

void CarController::SetSmoke(bool on) {
  if (auto* record = GetComponent<CarComponents>(); record && record->smoke) record->smoke->SetActive(on);
}

void CarController::SetFire(bool on) {
  if (auto* record = GetComponent<CarComponents>(); record && record->fire) record->fire->SetActive(on);
}

}  // namespace kit
