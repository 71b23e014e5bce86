#pragma once
// A lift's sliding door; quiet while it is held open.

#include "game/props/DoorTrigger.h"

namespace game {

class LiftDoor : public DoorTrigger {};

}  // namespace game
