#pragma once
// Where the player is in getting into or out of a car or a bike; one value per animated step.

#include <cstdint>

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

enum class PlayerBikeStatus : int32_t {
  Idle = 0,
  GettingOn = 1,
  Sit = 2,
  GettingOff = 3,
  Falling = 4,
};

}  // namespace game
