#pragma once
// Small rotation helpers the posing code shares.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::anim_math {

// The shortest rotation taking unit vector a onto unit vector b (any half turn when opposite).
inline glm::quat FromTo(const glm::vec3& a, const glm::vec3& b) {
  const float d = glm::dot(a, b);
  if (d < -0.9999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 0, 1), a);
    return glm::angleAxis(glm::radians(180.0f), glm::normalize(axis));
  }
  const glm::vec3 c = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace engine::anim_math
