#include "game/cameras/FollowTargetCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void FollowTargetCamera::LateUpdate() {
  const engine::Transform* target = Target.get();
  if (!target) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& self = transform();
  const float move = std::clamp(PositionFolowForce * dt, 0.0f, 1.0f);
  self.SetPosition(glm::mix(self.position(), target->position(), move));

  glm::vec3 heading = target->forward();
  heading.y = 0;
  // A target pointing straight up or down has no heading left: look along the world's forward.
  heading = glm::length(heading) > 1e-5f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
  const glm::quat level = glm::quatLookAtLH(heading, glm::vec3(0, 1, 0));
  const float turn = std::min(RotationFolowForce * dt, 1.0f);
  self.SetRotation(glm::slerp(self.rotation(), level, turn));
}

}  // namespace game
