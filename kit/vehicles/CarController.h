#pragma once
// A four-wheeled car on Bullet's raycast vehicle: engine through an automatic or manual gearbox,
// brakes, hand brake, a boost that drains and refills, door sounds and the damage effects of its
// record. Input comes from the keys or from an injected touch source, through the same code.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/vehicles/DriveInput.h"
#include "kit/vehicles/Gearbox.h"
#include "kit/vehicles/RaycastChassis.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace kit {

struct CarSettings {
  float engineForce = 2200;           // newtons per driven wheel in first gear
  float brakeForce = 2500;            // newtons per wheel at full brake
  float handBrakeForce = 4000;        // newtons per hand-braked wheel
  float coastBrakeForce = 60;         // engine braking per wheel with the throttle released
  float maxSteerAngle = 35;           // degrees at walking pace
  float highSpeedSteerShare = 0.35f;  // of maxSteerAngle left at 120 km/h
  float steerRate = 3;                // steering travel per second (full lock to centre in 1/3 s)
  float boostFactor = 1.6f;           // engine force multiplier while boosting
  float boostDrainPerSecond = 25;
  float boostRefillPerSecond = 8;
  float handBrakeGrip = 0.5f;  // share of grip the hand-braked wheels keep, so the tail slides
};

class CarController : public engine::Behaviour {
 public:
  CarController() = default;
  explicit CarController(CarSettings settings, GearboxSettings gearbox = {});

  // Filled before the car first steps; Rebuild() applies later changes.
  std::vector<WheelSetup> wheels;
  SuspensionSettings suspension;
  CarSettings settings;
  Gearbox gearbox;
  DriveInputSource input;
  engine::Ref<engine::AudioSource> openDoorSound;
  engine::Ref<engine::AudioSource> closeDoorSound;
  // Health below these switches the record's smoke, then its fire on.
  float smokeBelowHealth = 50;
  float fireBelowHealth = 20;

  // --- Readings. ---
  // Speed in km/h, whatever the direction: the number the dashboard shows and gameplay compares.
  float speed() const { return speed_; }
  // Signed speed along the nose, km/h.
  float forwardSpeed() const { return forwardSpeed_; }
  int currentGear() const { return gearbox.gear(); }
  bool neutral() const { return gearbox.neutral(); }
  GearMode gearMode() const { return gearbox.mode(); }
  float engineRevs() const { return gearbox.revs(); }
  // Boost left, 0..100.
  float shiftPower() const { return shiftPower_; }
  bool handBrake() const { return lastInput_.handBrake; }
  float steering() const { return steer_; }
  const DriveInput& lastInput() const { return lastInput_; }
  int wheelsOnGround() const { return chassis_.wheelsOnGround(); }

  // --- Control. ---
  DriveMode driveMode() const { return mode_; }
  void SetDriveMode(DriveMode mode) { mode_ = mode; }
  // What an AI driver asks for, used while in DriveMode::External.
  void SetExternalInput(const DriveInput& in) { external_ = in; }
  void GearUp() { gearbox.GearUp(); }
  void GearDown() { gearbox.GearDown(); }
  void PlayOpenDoor();
  void PlayCloseDoor();
  // Smoke and fire by the car's health (the health itself lives with whoever deals damage).
  void ReportHealth(float health);
  void SetSmoke(bool on);
  void SetFire(bool on);
  // Rebuilds the raycast vehicle from `wheels` and `suspension` at the next step.
  void Rebuild() { chassis_.Detach(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BeforeStep(float dt);
  void AfterStep();
  bool EnsureChassis();

  engine::Ref<engine::Rigidbody> body_;
  RaycastChassis chassis_;
  engine::StepListener listener_;
  DriveMode mode_ = DriveMode::Parked;
  DriveInput external_;
  DriveInput lastInput_;
  float steer_ = 0;
  float shiftPower_ = 100;
  float speed_ = 0;
  float forwardSpeed_ = 0;
  bool reportedMissingBody_ = false;
};

}  // namespace kit
