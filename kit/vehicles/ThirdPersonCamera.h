#pragma once
// The on-foot camera: orbits a target with the mouse or the right stick ("Mouse X", "Mouse Y"),
// looks at a pivot above it and pulls in when a wall stands between the pivot and the camera.
// It moves its own transform. When the target is a character with CharacterInput, that input's
// camera state frames the view (height, shoulder offset, distance), eased as it changes.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace kit {

class ThirdPersonCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  // These two frame targets without a CharacterInput.
  float distance = 4;
  float pivotHeight = 1.6f;  // above the target's origin
  float sensitivity = 3;     // degrees per unit of axis
  float minPitch = -30;
  float maxPitch = 70;
  float followDamping = 12;  // per second
  // Keeps this far in front of whatever the pull-in ray hits.
  float wallMargin = 0.2f;
  bool avoidWalls = true;
  // Whether moving the pointer turns the view this frame; empty: always. A game whose pointer also
  // presses on-screen buttons narrows it, so reaching for a button does not swing the view. The
  // pad's right stick turns it either way.
  std::function<bool()> pointerLooks;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void SetOrbit(float yawDegrees, float pitchDegrees);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Framing {
    float height = 1.6f;
    float shoulder = 0;  // metres to the camera's right
    float distance = 4;
  };
  Framing framing_;
  float yaw_ = 0;
  float pitch_ = 15;
  glm::vec3 pivot_{0.0f};
  bool placed_ = false;
};

}  // namespace kit
