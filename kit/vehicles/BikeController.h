#pragma once
// A motorbike: a raycast vehicle on two pairs of wheels set close together, kept upright by a
// lean controller that leans it into turns in proportion to steering and speed. Same inputs,
// gearbox and drive modes as the car.

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/vehicles/DriveInput.h"
#include "kit/vehicles/Gearbox.h"
#include "kit/vehicles/RaycastChassis.h"

namespace kit {

struct BikeSettings {
  float engineForce = 800;  // newtons per driven wheel in first gear
  float brakeForce = 900;
  float handBrakeForce = 1500;
  float coastBrakeForce = 20;
  float maxSteerAngle = 30;
  float highSpeedSteerShare = 0.3f;
  float steerRate = 3;
  float boostFactor = 1.5f;
  float boostDrainPerSecond = 25;
  float boostRefillPerSecond = 8;
  // Lean into turns: full steering at leanFullSpeed (km/h) and above gives maxLean degrees.
  float maxLean = 30;
  float leanFullSpeed = 40;
  // Lean controller: angular acceleration per radian of error, and per rad/s of roll rate.
  float leanStiffness = 60;
  float leanDamping = 14;
};

class BikeController : public engine::Behaviour {
 public:
  BikeController() = default;
  explicit BikeController(BikeSettings settings, GearboxSettings gearbox = {});

  std::vector<WheelSetup> wheels;
  SuspensionSettings suspension;
  BikeSettings settings;
  Gearbox gearbox;
  DriveInputSource input;

  // Speed in km/h, whatever the direction.
  float speed() const { return speed_; }
  float forwardSpeed() const { return forwardSpeed_; }
  int currentGear() const { return gearbox.gear(); }
  bool neutral() const { return gearbox.neutral(); }
  GearMode gearMode() const { return gearbox.mode(); }
  float engineRevs() const { return gearbox.revs(); }
  float shiftPower() const { return shiftPower_; }
  bool handBrake() const { return lastInput_.handBrake; }
  float steering() const { return steer_; }
  // Roll about the bike's nose in degrees, positive leaning left (the root's Z angle).
  float leanAngle() const;
  // The lean the controller is steering towards.
  float targetLean() const { return targetLean_; }
  int wheelsOnGround() const { return chassis_.wheelsOnGround(); }

  DriveMode driveMode() const { return mode_; }
  void SetDriveMode(DriveMode mode) { mode_ = mode; }
  void SetExternalInput(const DriveInput& in) { external_ = in; }
  void GearUp() { gearbox.GearUp(); }
  void GearDown() { gearbox.GearDown(); }
  void Rebuild() { chassis_.Detach(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BeforeStep(float dt);
  void AfterStep();
  bool EnsureChassis();
  void HoldLean();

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
  float targetLean_ = 0;
  bool reportedMissingBody_ = false;
};

}  // namespace kit
