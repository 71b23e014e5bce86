/*
 * Runs a vehicle around the physics step: the callback before it makes sure the chassis is
 * attached, picks the input for the drive mode and calls Drive; the one after it reads back the
 * speeds and places the visuals. Steering and drivetrain therefore work from the speed measured
 * after the previous step.
 */
#include "kit/vehicles/WheeledVehicle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "kit/traffic/VehicleRecord.h"

namespace kit {

void WheeledVehicle::OnEnable() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  if (!world) {
    engine::Log::Warning("{} on '{}': no physics world, the vehicle stays put", kind(), name());
    return;
  }
  listener_ = world->AddStepListener([this](float dt) { BeforeStep(dt); }, [this](float) { AfterStep(); });
}

// The listener goes first, then the chassis it drives. Enabling again registers a new listener,
// and the first step attaches again.
void WheeledVehicle::OnDisable() {
  listener_.Reset();
  chassis_.Detach();
}

// Called before every step, so it also picks up a Rebuild(), which just detaches. A missing body
// or world is tried again on the next step but logged once.
bool WheeledVehicle::EnsureChassis() {
  if (chassis_.attached()) return true;
  if (!body_) body_ = GetComponent<engine::Rigidbody>();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  if (!body_ || !world) {
    if (!reportedMissingBody_)
      engine::Log::Error("{} on '{}' needs a Rigidbody on its object", kind(), name());
    reportedMissingBody_ = true;
    return false;
  }
  body_->SetSleepingAllowed(false);
  chassis_.Attach(*world, *body_, wheels, suspension);
  return true;
}

void WheeledVehicle::Update() {
  if (mode_ != DriveMode::Player || input.touch()) return;
  // Gear changes are key presses: read once per frame, not once per physics step.
  if (engine::Input::GetKeyDown(input.keys.gearUp)) GearUp();
  if (engine::Input::GetKeyDown(input.keys.gearDown)) GearDown();
}

void WheeledVehicle::BeforeStep(float dt) {
  if (!EnsureChassis()) return;
  switch (mode_) {
    // Parked replaces the whole input, so nothing from earlier driving lingers.
    case DriveMode::Parked: lastInput_ = DriveInput{.handBrake = true}; break;
    case DriveMode::Player: lastInput_ = input.Read(); break;
    case DriveMode::External: lastInput_ = external_; break;
  }
  Drive(dt);
}

void WheeledVehicle::DriveWheels(const DrivetrainSettings& drive, const SteeringSettings& steering,
                                 float handBrakeGrip, float dt) {
  const DriveInput& in = lastInput_;
  steer_ = MoveTowards(steer_, in.steer, steering.steerRate * dt);
  const float steerAngle = SteerAngle(steering.maxSteerAngle, steering.highSpeedSteerShare, speed_) * steer_;
  const DrivetrainForces forces = Drivetrain::Step(
      drive, gearbox, shiftPower_,
      DrivetrainInput{.forwardSpeed = forwardSpeed_, .throttle = in.throttle, .boost = in.shift, .dt = dt});
  for (int i = 0; i < chassis_.wheelCount(); ++i) {
    const WheelSetup& w = chassis_.wheel(i);
    const bool handBraking = in.handBrake && w.handBraked;
    const WheelForces f = Drivetrain::ForWheel(drive, forces, w.driven, handBraking);
    chassis_.SetEngineForce(i, f.engine);
    chassis_.SetBrakeForce(i, f.brake, dt);
    // Written on every step, so full grip returns once the hand brake is released. With a
    // frictionSlip of 2 and a handBrakeGrip of 0.5, a hand-braked wheel gets 1.
    chassis_.SetFrictionSlip(i, suspension.frictionSlip * (handBraking ? handBrakeGrip : 1.0f));
    if (w.steered) chassis_.SetSteering(i, glm::radians(steerAngle));
  }
}

void WheeledVehicle::AfterStep() {
  forwardSpeed_ = chassis_.forwardSpeedKmh();
  speed_ = std::abs(forwardSpeed_);
  // Looked up again on each step until a record turns up.
  if (!record_) record_ = GetComponent<VehicleRecord>();
  if (VehicleRecord* record = record_.get()) record->speed = speed_;
  chassis_.PlaceVisuals();
}

}  // namespace kit
