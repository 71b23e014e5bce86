#pragma once
// Keeps a car cheap while nobody drives it by hand: a kinematic body with no raycast chassis while
// traffic drives it or while it stands parked, a dynamic body on its wheels while the player drives
// it (the controller in DriveMode::Player) or after something heavy hit it hard. A car the player
// left, or one knocked about, rolls to a stop on its hand brake and is parked kinematic again.
// A traffic car that was hit hard is traffic no more: its driver stops and leaves it standing.
// The player takes a car by setting its record to VehicleStatus::Player or its controller to
// DriveMode::Player (each then says so), and leaves it by changing either back.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

namespace kit {

class WheeledVehicle;
class VehicleRecord;

class TrafficBody : public engine::Behaviour {
 public:
  // A contact with a dynamic body at least this heavy, meeting at this relative speed or more,
  // knocks the car off its lane.
  float hardHitSpeed = 4.0f;   // m/s
  float hardHitMass = 300.0f;  // kg
  // Below this speed for restSeconds a car nobody drives is parked.
  float restSpeed = 0.4f;  // m/s
  float restSeconds = 1.0f;

  bool isKinematic() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Park();
  void Release();

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<WheeledVehicle> vehicle_;
  engine::Ref<VehicleRecord> record_;
  float restTimer_ = 0;
  bool driven_ = false;  // in the player's hands
};

}  // namespace kit
