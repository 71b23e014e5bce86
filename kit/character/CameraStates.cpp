#include "kit/character/CameraStates.h"

namespace kit {

CameraStates::CameraStates() {
  Set({std::string(kDefault), {0.0f, 1.6f, 0.0f}, 3.5f, 60.0f});
  // Close over the right shoulder, the character off to the left of the crosshair.
  Set({"Aiming", {0.65f, 1.65f, 0.0f}, 2.4f, 45.0f});
  Set({"Sprint", {0.0f, 1.5f, 0.0f}, 4.0f, 68.0f});
  // Flying needs to see the ground below and ahead.
  Set({"JetPack", {0.0f, 2.2f, 0.0f}, 7.0f, 70.0f});
}

void CameraStates::Set(CameraState state) {
  for (CameraState& s : states_) {
    if (s.name == state.name) {
      s = std::move(state);
      return;
    }
  }
  states_.push_back(std::move(state));
}

const CameraState* CameraStates::Find(std::string_view name) const {
  for (const CameraState& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace kit
