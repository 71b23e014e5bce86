// The two step-per-frame sequences of DriveVehicle: into and out of a car, onto and off a bike.
// Each step reads the normalized time t of the player's state on the base layer; the marks say
// when a part of the clip is done (1.2: the clip ran on a little past its end). Restarting the
// state time plays the next step's own clip from its start (CarStepState, BikeStepState), so how
// long a step takes is its clip's length.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/DriveVehicle.h"
#include "game/player/MoveTurn.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/BikeComponents.h"
#include "kit/vehicles/CarComponents.h"

namespace game {

namespace {
constexpr float kWalk = 3;            // m/s to the door and into the seat
constexpr float kTurn = 250;          // degrees per second
constexpr float kSettle = 500;        // degrees per second, squaring up on the way in
constexpr float kDoorOpen = 45;       // degrees the door swings out
constexpr float kCalmExitSpeed = 10;  // km/h; faster, the player jumps out
}  // namespace

void DriveVehicle::GetinCar() {
  const float t = StateTime();
  switch (playerCarStatus) {
    case PlayerCarStatus::Idle:
      AttachToSeat();
      ComponentsStatus(false);
      if (!handleTrigger) return;
      if (StepTowards(*handleTrigger, kWalk, kTurn)) {
        SetAnimFloat("CarStatus", 1);
        SetAnimBool("DriveCar", true);
        PlayCarStep(PlayerCarStatus::OpenDoor);
        PlayDoorSound(true);
        playerCarStatus = PlayerCarStatus::OpenDoor;
      }
      break;
    case PlayerCarStatus::OpenDoor:
      if (t >= 1) {
        SetAnimFloat("CarStatus", 2);
        PlayCarStep(PlayerCarStatus::inCar);
        playerCarStatus = PlayerCarStatus::inCar;
      } else if (t > 0.6f) {
        TurnDoor(kDoorOpen, 300);
      }
      break;
    case PlayerCarStatus::inCar:
      if (carComponents) carComponents->driving = false;
      if (t >= 1.2f) {
        SetAnimFloat("CarStatus", 3);
        PlayCarStep(PlayerCarStatus::RollDoor);
        playerCarStatus = PlayerCarStatus::RollDoor;
      } else if (t > 0.3f) {
        if (sitPoint) StepTowards(*sitPoint, kWalk, kTurn);
      } else {
        engine::Transform& me = gameObject().transform();
        me.SetLocalRotation(
            TurnTowards(me.localRotation(), glm::quat(1, 0, 0, 0), kSettle * engine::Time::deltaTime()));
      }
      break;
    case PlayerCarStatus::RollDoor:
      StartRadio();
      if (t >= 1.2f) {
        PlayCarStep(PlayerCarStatus::Sit);
        PlayDoorSound(false);
        playerCarStatus = PlayerCarStatus::Sit;
      } else if (t > 0.1f) {
        TurnDoor(0, kTurn);
      }
      break;
    case PlayerCarStatus::Sit:
      if (carComponents) DriveCamera(*carComponents);
      TakeWheel(true);
      if (t >= 1.2f && ExitRequested()) {
        const bool calm = Ridden().speed <= kCalmExitSpeed;
        if (!calm) TurnDoor(kDoorOpen, kTurn);
        const PlayerCarStatus next = calm ? PlayerCarStatus::OutCar : PlayerCarStatus::Falling;
        SetAnimFloat("CarStatus", static_cast<float>(next));
        PlayCarStep(next);
        TakeWheel(false);
        if (calm) PlayDoorSound(true);
        playerCarStatus = next;
      }
      break;
    case PlayerCarStatus::OutCar:
      if (carComponents) carComponents->driving = true;
      if (t >= 1.2f) {
        SetAnimFloat("CarStatus", 6);
        PlayCarStep(PlayerCarStatus::CloseDoor);
        playerCarStatus = PlayerCarStatus::CloseDoor;
      } else if (t > 0.3f) {
        if (handleTrigger) StepTowards(*handleTrigger, kWalk, kTurn);
      } else if (t > 0.1f) {
        TurnDoor(kDoorOpen, kTurn);
      }
      break;
    case PlayerCarStatus::CloseDoor:
      OnFootCamera(true);
      VehicleCameraOff();
      if (t > 0.7f) {
        gettingOnCar = false;
        DetachFromSeat();
        ComponentsStatus(true);
        PlayDoorSound(false);
        KeepOnlyYaw();
        playerCarStatus = PlayerCarStatus::Idle;
      } else if (t > 0.2f) {
        // The door of the car at the handle's root: the one the player walked away from.
        if (handleTrigger) {
          if (auto* car = handleTrigger->root()->gameObject().GetComponent<kit::CarComponents>())
            door = car->door;
        }
        TurnDoor(0, kTurn);
        SetAnimBool("DriveCar", false);
      }
      break;
    case PlayerCarStatus::Falling:
      StartCoroutine(PlayerCameraWait());
      VehicleCameraOff();
      gettingOnCar = false;
      DetachFromSeat();
      ComponentsStatus(true);
      SetAnimBool("DriveCar", false);
      playerCarStatus = PlayerCarStatus::Idle;
      break;
  }
}

void DriveVehicle::GetinBike() {
  const float t = StateTime();
  switch (playerBikeStatus) {
    case PlayerBikeStatus::Idle:
      AttachToSeat();
      ComponentsStatus(false);
      if (!handleTrigger) return;
      if (StepTowards(*handleTrigger, kWalk, kTurn)) {
        SetAnimFloat("BikeStatus", 1);
        SetAnimBool("DriveBike", true);
        PlayBikeStep(PlayerBikeStatus::GettingOn);
        playerBikeStatus = PlayerBikeStatus::GettingOn;
      }
      break;
    case PlayerBikeStatus::GettingOn:
      if (bikeComponents) bikeComponents->driving = false;
      if (t >= 1) {
        SetAnimFloat("BikeStatus", 2);
        PlayBikeStep(PlayerBikeStatus::Sit);
        playerBikeStatus = PlayerBikeStatus::Sit;
      } else if (t > 0.4f) {
        if (sitPoint) StepTowards(*sitPoint, kWalk, kTurn);
      }
      break;
    case PlayerBikeStatus::Sit:
      if (bikeComponents) DriveCamera(*bikeComponents);
      TakeWheel(true);
      if (t >= 1 && ExitRequested()) {
        const bool calm = Ridden().speed <= kCalmExitSpeed;
        const PlayerBikeStatus next = calm ? PlayerBikeStatus::GettingOff : PlayerBikeStatus::Falling;
        SetAnimFloat("BikeStatus", static_cast<float>(next));
        PlayBikeStep(next);
        TakeWheel(false);
        playerBikeStatus = next;
      }
      break;
    case PlayerBikeStatus::GettingOff:
      if (bikeComponents) bikeComponents->driving = false;
      OnFootCamera(true);
      VehicleCameraOff();
      if (t > 0.8f) {
        gettingOnBike = false;
        DetachFromSeat();
        ComponentsStatus(true);
        KeepOnlyYaw();
        playerBikeStatus = PlayerBikeStatus::Idle;
      } else if (t > 0.4f) {
        if (handleTrigger) StepTowards(*handleTrigger, kWalk, kTurn);
        SetAnimBool("DriveBike", false);
      }
      break;
    case PlayerBikeStatus::Falling:
      StartCoroutine(PlayerCameraWait());
      VehicleCameraOff();
      gettingOnBike = false;
      DetachFromSeat();
      ComponentsStatus(true);
      SetAnimBool("DriveBike", false);
      playerBikeStatus = PlayerBikeStatus::Idle;
      break;
  }
}

}  // namespace game
