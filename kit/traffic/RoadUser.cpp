/*
 * Measures how far a ground point is from a road user's shape and keeps the user in the shared
 * list while enabled.
 */
#include "kit/traffic/RoadUser.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "kit/traffic/RoadUsers.h"

namespace kit {

float RoadUser::GroundDistance(const glm::vec3& point) const {
  const engine::Transform& t = transform();
  const glm::vec2 p(point.x, point.z);
  const glm::vec3 at = t.position();
  glm::vec2 centre(at.x, at.z);
  if (halfLength > 0) {
    const glm::vec3 f = t.forward();
    glm::vec2 axis(f.x, f.z);
    const float len = glm::length(axis);
    if (len > 1e-4f) {
      axis /= len;
      // Slides the centre to the nearest point of the capsule's core line, so taking off the
      // radius leaves the distance to its surface.
      centre += axis * std::clamp(glm::dot(p - centre, axis), -halfLength, halfLength);
    }
  }
  return glm::distance(p, centre) - radius;
}

void RoadUser::OnEnable() {
  if (RoadUsers* users = RoadUsers::Current()) RoadUsers::Add(users->others, this);
}

void RoadUser::OnDisable() {
  if (RoadUsers* users = RoadUsers::Find()) RoadUsers::Remove(users->others, this);
}

}  // namespace kit
