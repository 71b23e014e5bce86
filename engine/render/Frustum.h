#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, for culling.

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

struct Frustum {
  // xyz: unit normal pointing inside; w: offset. A point p is inside a plane when dot(n, p) + w >= 0.
  std::array<glm::vec4, 6> planes{};

  // Works for flipped projections too (negative orthographic sizes): clip space is symmetric.
  static Frustum FromMatrix(const glm::mat4& viewProjection);
  bool Contains(const glm::vec3& point) const;
  // False only when the box lies wholly outside one plane (boxes near corners may pass: harmless).
  bool Intersects(const Bounds& box) const;
};

}  // namespace engine
