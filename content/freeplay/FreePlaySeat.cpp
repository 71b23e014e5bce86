/*
 * Keeps the player's seat in step with the shared driving flag. Each update compares that flag and
 * the distance to the car with seated_, and calls Seat when a change is due; Seat then switches
 * player, car, traffic record, cameras and control panels together.
 */
#include "content/freeplay/FreePlaySeat.h"

#include "engine/core/GameObject.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/CarController.h"

namespace content {

namespace {
constexpr float kCalmExitSpeed = 10;  // km/h; above it the player jumps out
}

game::Riding FreePlaySeat::Riding() const {
  game::Riding r;
  r.car = seated_;
  if (car) r.speed = car->speed();
  return r;
}

// Sets definite states instead of toggling them, and checks the references one by one, so a seat
// with some of them unset still switches the rest.
void FreePlaySeat::Seat(bool in) {
  seated_ = in;
  if (player) player->SetActive(!in);
  if (car) {
    car->SetDriveMode(in ? kit::DriveMode::Player : kit::DriveMode::Parked);
    if (auto* record = car->GetComponent<kit::VehicleRecord>())
      record->status = in ? kit::VehicleStatus::Player : kit::VehicleStatus::EmptyOn;
  }
  if (traffic) {
    if (engine::GameObject* onFoot = traffic->playerCamera()) onFoot->SetActive(!in);
    if (engine::GameObject* follow = traffic->vehicleCamera()) follow->SetActive(in);
  }
  if (vehicleControls) vehicleControls->SetActive(in);
  if (playerControls) playerControls->SetActive(!in);
}

void FreePlaySeat::Update() {
  if (!manager || !player || !car) return;
  const bool near =
      !seated_ && glm::length(player->transform().position() - car->transform().position()) < reach;
  if (manager->getInVehicle) manager->getInVehicle->SetActive(near && !manager->bjetpack);
  // A get-in request made out of reach stays pending, since driving remains true until the player
  // comes near.
  if (!seated_ && near && game::Game_Manager::driving && !manager->bjetpack) {
    Seat(true);
  } else if (seated_ && !game::Game_Manager::driving) {
    engine::Transform& c = car->transform();
    // A fast exit lands further out, rolling off the car's side.
    const float side = car->speed() > kCalmExitSpeed ? 3.0f : 2.0f;
    // Placed before Seat(false) shows the player again. At 36 km/h they land 3 m to the car's
    // left, at exactly 10 km/h 2 m.
    player->transform().SetPositionAndRotation(c.position() - c.right() * side + glm::vec3(0, -0.6f, 0),
                                               c.rotation());
    Seat(false);
  }
}

}  // namespace content
