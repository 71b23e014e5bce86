#include "game/player/DronePropelers.h"

namespace game {

void DronePropelers::Awake() { Setup(); }

// Set up when created: the first frame has nothing left to do.
void DronePropelers::Start() {}

void DronePropelers::Update() {
  RotationInputStep();
  RotationDifferentialStep();
}

}  // namespace game
