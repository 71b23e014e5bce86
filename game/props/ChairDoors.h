#pragma once
// The swing doors of an interior; they report every step they are held open.

#include "game/props/DoorTrigger.h"

namespace game {

class ChairDoors : public DoorTrigger {
 protected:
  const char* stayLine() const override { return "Door is Opened"; }
};

}  // namespace game
