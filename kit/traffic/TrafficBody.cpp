#include "kit/traffic/TrafficBody.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "kit/traffic/RoadFollower.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace kit {

void TrafficBody::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  vehicle_ = GetComponent<WheeledVehicle>();
  record_ = GetComponent<VehicleRecord>();
}

void TrafficBody::Start() {
  // A traffic car rides its lane at the height its wheels would hold it.
  WheeledVehicle* vehicle = vehicle_.get();
  RoadFollower* follower = GetComponent<RoadFollower>();
  if (vehicle && follower && !vehicle->wheels.empty()) {
    const WheelSetup& w = vehicle->wheels.front();
    follower->rideHeight = w.suspensionRest + w.radius - w.position.y;
  }
  const VehicleRecord* record = record_.get();
  if (!record || record->status != VehicleStatus::Player) Park();
}

bool TrafficBody::isKinematic() const {
  const engine::Rigidbody* body = body_.get();
  return body && body->isKinematic();
}

void TrafficBody::Park() {
  if (engine::Rigidbody* body = body_.get()) body->SetKinematic(true);
  if (WheeledVehicle* vehicle = vehicle_.get()) {
    vehicle->SetDriveMode(DriveMode::Parked);
    vehicle->SetEnabled(false);  // leaves the chassis out of the world
  }
  restTimer_ = 0;
}

void TrafficBody::Release() {
  // Becoming dynamic keeps the velocity the lane gave the body, so a hit car slides on.
  if (engine::Rigidbody* body = body_.get()) body->SetKinematic(false);
  if (WheeledVehicle* vehicle = vehicle_.get()) vehicle->SetEnabled(true);
  restTimer_ = 0;
}

void TrafficBody::FixedUpdate() {
  engine::Rigidbody* body = body_.get();
  if (!body) return;
  VehicleRecord* record = record_.get();
  WheeledVehicle* vehicle = vehicle_.get();
  const bool recordSaysPlayer = record && record->status == VehicleStatus::Player;
  const bool controllerSaysPlayer = vehicle && vehicle->driveMode() == DriveMode::Player;
  if (driven_) {
    // Left either way: the record changed, or whoever drove took the controller back.
    if (recordSaysPlayer && controllerSaysPlayer) return;
    driven_ = false;
    if (recordSaysPlayer) record->status = VehicleStatus::EmptyOn;
    if (vehicle) vehicle->SetDriveMode(DriveMode::Parked);
  } else if (recordSaysPlayer || controllerSaysPlayer) {
    // Taken either way, and both say so from now on.
    driven_ = true;
    if (record) record->status = VehicleStatus::Player;
    Release();
    if (vehicle) vehicle->SetDriveMode(DriveMode::Player);
    return;
  }
  if (body->isKinematic()) return;
  restTimer_ = glm::length(body->velocity()) < restSpeed ? restTimer_ + engine::Time::fixedDeltaTime() : 0.0f;
  if (restTimer_ >= restSeconds) Park();
}

void TrafficBody::OnCollisionEnter(const engine::Collision& collision) {
  engine::Rigidbody* body = body_.get();
  const engine::Rigidbody* other = collision.rigidbody.get();
  if (!body || !body->isKinematic() || !other || other->isKinematic()) return;
  if (other->mass() < hardHitMass || glm::length(collision.relativeVelocity) < hardHitSpeed) return;
  if (VehicleRecord* record = record_.get(); record && record->status == VehicleStatus::AI)
    record->status = VehicleStatus::EmptyOn;
  Release();
}

}  // namespace kit
