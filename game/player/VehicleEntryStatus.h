#pragma once
// Where the player is in getting into or out of a car or a bike; one value per animated step.

#include <cstdint>
#include <string_view>

namespace game {

enum class PlayerCarStatus : int32_t {
  Idle = 0,
  OpenDoor = 1,
  inCar = 2,
  RollDoor = 3,
  Sit = 4,
  OutCar = 5,
  CloseDoor = 6,
  Falling = 7,
};

// Out of a fast car or bike, the player tumbles onto the street.
inline constexpr std::string_view kJumpOutState = "Jump Out";

// The player's animator state for each step of the car sequence: the step's marks read its
// normalized time, so each clip's length is how long its step takes. Sitting (and a scene that
// starts behind the wheel) is "Drive Car" itself; Idle has none.
constexpr std::string_view CarStepState(PlayerCarStatus step) {
  switch (step) {
    case PlayerCarStatus::Idle: return "";
    case PlayerCarStatus::OpenDoor: return "Car Open Door";
    case PlayerCarStatus::inCar: return "Car Get In";
    case PlayerCarStatus::RollDoor: return "Car Close Door";
    case PlayerCarStatus::Sit: return "Drive Car";
    case PlayerCarStatus::OutCar: return "Car Get Out";
    case PlayerCarStatus::CloseDoor: return "Car Shut Door";
    case PlayerCarStatus::Falling: return kJumpOutState;
  }
  return "";
}

enum class PlayerBikeStatus : int32_t {
  Idle = 0,
  GettingOn = 1,
  Sit = 2,
  GettingOff = 3,
  Falling = 4,
};

// As CarStepState, for the bike: riding is "Drive Bike" itself.
constexpr std::string_view BikeStepState(PlayerBikeStatus step) {
  switch (step) {
    case PlayerBikeStatus::Idle: return "";
    case PlayerBikeStatus::GettingOn: return "Bike Get On";
    case PlayerBikeStatus::Sit: return "Drive Bike";
    case PlayerBikeStatus::GettingOff: return "Bike Get Off";
    case PlayerBikeStatus::Falling: return kJumpOutState;
  }
  return "";
}

}  // namespace game
