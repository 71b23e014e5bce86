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

CarController::CarController(CarSettings s, GearboxSettings g) : settings(s), gearbox(std::move(g)) {}

void CarController::OnEnable() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  if (!world) {
    engine::Log::Warning("CarController on '{}': no physics world, the car stays put", name());
    return;
  }
  listener_ = world->AddStepListener([this](float dt) { BeforeStep(dt); }, [this](float) { AfterStep(); });
}

void CarController::OnDisable() {
  listener_.Reset();
  chassis_.Detach();
}

bool CarController::EnsureChassis() {
  if (chassis_.attached()) return true;
  if (!body_) body_ = GetComponent<engine::Rigidbody>();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  if (!body_ || !world) {
    if (!reportedMissingBody_)
      engine::Log::Error("CarController on '{}' needs a Rigidbody on its object", name());
    reportedMissingBody_ = true;
    return false;
  }
  body_->SetSleepingAllowed(false);
  chassis_.Attach(*world, *body_, wheels, suspension);
  return true;
}

void CarController::Update() {
  if (mode_ != DriveMode::Player || input.touch()) return;
  // Gear changes are key presses: read once per frame, not once per physics step.
  if (engine::Input::GetKeyDown(input.keys.gearUp)) GearUp();
  if (engine::Input::GetKeyDown(input.keys.gearDown)) GearDown();
}

void CarController::BeforeStep(float dt) {
  if (!EnsureChassis()) return;
  switch (mode_) {
    case DriveMode::Parked: lastInput_ = DriveInput{.handBrake = true}; break;
    case DriveMode::Player: lastInput_ = input.Read(); break;
    case DriveMode::External: lastInput_ = external_; break;
  }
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

void CarController::AfterStep() {
  forwardSpeed_ = chassis_.forwardSpeedKmh();
  speed_ = std::abs(forwardSpeed_);
  chassis_.PlaceVisuals();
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
