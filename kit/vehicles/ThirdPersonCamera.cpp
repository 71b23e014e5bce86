#include "kit/vehicles/ThirdPersonCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace kit {

void ThirdPersonCamera::SetOrbit(float yawDegrees, float pitchDegrees) {
  yaw_ = yawDegrees;
  pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
}

void ThirdPersonCamera::OnEnable() { placed_ = false; }

void ThirdPersonCamera::LateUpdate() {
  engine::Transform* t = target.get();
  if (!t) return;
  // Screen-up mouse movement tilts the view up, i.e. lowers the pitch.
  SetOrbit(yaw_ + engine::Input::GetAxis("Mouse X") * sensitivity,
           pitch_ - engine::Input::GetAxis("Mouse Y") * sensitivity);
  const glm::vec3 wantedPivot = t->position() + glm::vec3(0, pivotHeight, 0);
  const float blend = std::clamp(followDamping * engine::Time::deltaTime(), 0.0f, 1.0f);
  pivot_ = placed_ ? glm::mix(pivot_, wantedPivot, blend) : wantedPivot;
  placed_ = true;

  const glm::quat look = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
  const glm::vec3 back = look * glm::vec3(0, 0, -1);
  float reach = distance;
  if (avoidWalls) {
    if (auto hit = engine::Physics::Raycast(pivot_, back, distance + wallMargin,
                                            engine::LayerMask::kDefaultRaycastLayers,
                                            engine::QueryTriggerInteraction::Ignore)) {
      reach = std::max(0.0f, hit->distance - wallMargin);
    }
  }
  transform().SetPositionAndRotation(pivot_ + back * reach, look);
}

}  // namespace kit
