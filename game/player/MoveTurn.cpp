/*
 * Stateless vector and quaternion helpers: the stepping functions return the target itself once it
 * is within reach, so repeated calls end exactly there.
 */
#include "game/player/MoveTurn.h"

#include <algorithm>
#include <cmath>

namespace game {

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxStep || length == 0.0f) return to;
  return from + d * (maxStep / length);
}

glm::quat TurnTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, hence abs; min stops rounding above 1
  // from making acos return NaN.
  const float dot = std::min(1.0f, std::abs(glm::dot(from, to)));
  const float angle = glm::degrees(2.0f * std::acos(dot));
  if (angle <= maxDegrees || angle == 0.0f) return to;
  // slerp takes the short way round itself.
  return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

bool SamePlace(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

bool SameFacing(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.999999f; }

glm::quat YawOnly(const glm::quat& q) {
  const glm::vec3 forward = q * glm::vec3(0, 0, 1);
  // Looking straight up or down leaves no heading to keep, so the result is no rotation.
  if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0));
}

}  // namespace game
