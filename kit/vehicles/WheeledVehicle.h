#pragma once
// What a car and a bike share: a raycast chassis stepped from the physics step, a gearbox, the
// drive modes (parked, player, external driver) with their input, and the speed readings. The
// concrete controller turns the step's input into forces. After every physics step the speed is
// also written to the vehicle's traffic record, when it has one.

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/vehicles/DriveInput.h"
#include "kit/vehicles/Drivetrain.h"
#include "kit/vehicles/Gearbox.h"
#include "kit/vehicles/RaycastChassis.h"
#include "kit/vehicles/SteeringMath.h"

namespace engine {
class Rigidbody;
}

namespace kit {

class VehicleRecord;

class WheeledVehicle : public engine::Behaviour {
 public:
  WheeledVehicle() = default;
  explicit WheeledVehicle(GearboxSettings box) : gearbox(std::move(box)) {}

  // Filled before the vehicle first steps; Rebuild() applies later changes.
  std::vector<WheelSetup> wheels;
  SuspensionSettings suspension;
  Gearbox gearbox;
  DriveInputSource input;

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
  // Rebuilds the raycast vehicle from `wheels` and `suspension` at the next step.
  void Rebuild() { chassis_.Detach(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  // Inside the physics step, before Bullet moves: the chassis exists and lastInput_ is this step's.
  virtual void Drive(float dt) = 0;
  // For log lines: "CarController", "BikeController".
  virtual const char* kind() const = 0;
  // Steering, drivetrain and every wheel's forces for this step; hand-braked wheels keep
  // `handBrakeGrip` of their grip.
  void DriveWheels(const DrivetrainSettings& drive, const SteeringSettings& steering, float handBrakeGrip,
                   float dt);

  RaycastChassis chassis_;
  engine::Ref<engine::Rigidbody> body_;
  DriveInput lastInput_;
  float steer_ = 0;
  float shiftPower_ = 100;
  float speed_ = 0;
  float forwardSpeed_ = 0;

 private:
  bool EnsureChassis();
  void BeforeStep(float dt);
  void AfterStep();

  engine::StepListener listener_;
  engine::Ref<VehicleRecord> record_;
  DriveMode mode_ = DriveMode::Parked;
  DriveInput external_;
  bool reportedMissingBody_ = false;
};

}  // namespace kit
