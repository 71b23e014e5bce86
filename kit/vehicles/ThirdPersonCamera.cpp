/*
 * Each LateUpdate turns the view from the look input, eases framing and pivot towards the target,
 * then shortens the camera's arm where a ray meets a wall. Yaw, pitch, framing and pivot carry
 * over between frames. OnEnable clears placed_, so the next update with a target snaps into place
 * instead of gliding in from an old spot. Without a target the transform stays as it was.
 */
#include "kit/vehicles/ThirdPersonCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kit/character/CharacterInput.h"

namespace kit {

void ThirdPersonCamera::SetOrbit(float yawDegrees, float pitchDegrees) {
  yaw_ = yawDegrees;
  pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
}

void ThirdPersonCamera::OnEnable() { placed_ = false; }

void ThirdPersonCamera::LateUpdate() {
  engine::Transform* t = target.get();
  if (!t) return;
  glm::vec2 turn{engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y")};
  // The axes mix pointer and stick movement; taking out the pointer's own share leaves the
  // stick's.
  if (pointerLooks && !pointerLooks())
    turn -= engine::Input::mouseDelta() * engine::Input::kMouseAxisPerPixel;
  // Screen-up mouse movement tilts the view up, i.e. lowers the pitch.
  SetOrbit(yaw_ + turn.x * sensitivity, pitch_ - turn.y * sensitivity);
  // Pitch is applied first and yaw about world up second, which keeps the horizon level. Positive
  // pitch looks down and so lifts the camera above the pivot.
  const glm::quat look = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
  const glm::vec3 back = look * glm::vec3(0, 0, -1);

  // A character's input owns the framing (over the shoulder while it aims); else the fields hold.
  Framing want{pivotHeight, 0.0f, distance};
  if (const auto* input = t->gameObject().GetComponent<CharacterInput>()) {
    const CameraState& state = input->currentCameraState();
    want = {state.pivotOffset.y, state.pivotOffset.x, state.distance};
  }
  // Share of the remaining gap closed this frame: 12 per second at 1/60 s gives 0.2. The clamp
  // keeps a long frame from overshooting.
  const float blend = std::clamp(followDamping * engine::Time::deltaTime(), 0.0f, 1.0f);
  framing_ = placed_ ? Framing{glm::mix(framing_.height, want.height, blend),
                               glm::mix(framing_.shoulder, want.shoulder, blend),
                               glm::mix(framing_.distance, want.distance, blend)}
                     : want;
  const glm::vec3 wantedPivot =
      t->position() + glm::vec3(0, framing_.height, 0) + look * glm::vec3(framing_.shoulder, 0, 0);
  pivot_ = placed_ ? glm::mix(pivot_, wantedPivot, blend) : wantedPivot;
  placed_ = true;

  const float span = framing_.distance;
  float reach = span;
  if (avoidWalls) {
    // The ray reaches wallMargin past the arm, so a wall just behind the camera counts too: with
    // an arm of 4 and a hit at 4.1 the camera sits at 3.9.
    if (auto hit = engine::Physics::Raycast(pivot_, back, span + wallMargin,
                                            engine::LayerMask::kDefaultRaycastLayers,
                                            engine::QueryTriggerInteraction::Ignore)) {
      // A wall closer than the margin leaves the camera on the pivot, not in front of it.
      reach = std::max(0.0f, hit->distance - wallMargin);
    }
  }
  transform().SetPositionAndRotation(pivot_ + back * reach, look);
}

}  // namespace kit
