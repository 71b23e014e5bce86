#pragma once
// The drone rig's camera: first person at the pilot's head or third person behind and above,
// the distance set by the scroll wheel. It moves its own transform. The steps are public so a
// game component can run them in its own order; the component runs them itself each physics step.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/platform/ControlBindings.h"

namespace kit {

class DroneCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  bool firstPerson = false;
  engine::Key toggleKey = engine::ControlBindings::FirstKey(engine::Action::CameraView);
  glm::vec3 headOffset{0, 1.6f, 0.2f};
  float distance = 5;
  float height = 1.5f;
  float minDistance = 2;
  float maxDistance = 12;
  float scrollSpeed = 1;  // metres per wheel notch

  // Finds the target (the parent when none is set) and places the camera.
  void CameraSetup();
  // Switches view on the toggle key and places the camera for the current view.
  void FirstThirdPersonStep();
  // The wheel moves the third-person camera in and out.
  void ScrollStep();

  void Start() override { CameraSetup(); }
  void FixedUpdate() override;

 private:
  void Place();
  uint64_t lastToggleFrame_ = UINT64_MAX;
};

}  // namespace kit
