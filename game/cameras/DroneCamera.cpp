#include "game/cameras/DroneCamera.h"

namespace game {

void DroneCamera::Awake() { CameraSetup(); }

// Set up when created: the first frame has nothing left to do.
void DroneCamera::Start() {}

void DroneCamera::FixedUpdate() {
  FirstThirdPersonStep();
  ScrollStep();
}

}  // namespace game
