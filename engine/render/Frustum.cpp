/*
 * Cuts six inward-facing planes from a matrix and tests points and boxes by signed distance,
 * stopping at the first plane that rules them out.
 */
#include "engine/render/Frustum.h"

#include <glm/gtc/matrix_access.hpp>

namespace engine {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  const glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
  Frustum f;
  // The clip bound -w <= x rearranges to dot(r3 + r0, p) >= 0; the other five follow alike.
  f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : f.planes) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0) p /= len;
  }
  return f;
}

bool Frustum::Contains(const glm::vec3& point) const {
  for (const glm::vec4& p : planes) {
    if (glm::dot(glm::vec3(p), point) + p.w < 0) return false;
  }
  return true;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    // Measures the box corner furthest along the normal.
    if (glm::dot(n, box.center) + glm::dot(glm::abs(n), box.extents) + p.w < 0) return false;
  }
  return true;
}

}  // namespace engine
