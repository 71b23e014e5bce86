/*
 * Grows, tests and transforms boxes: growing goes through the corners and back, while the tests
 * and the transform work directly on centre and half size.
 */
#include "engine/render/Bounds.h"

namespace engine {

void Bounds::Encapsulate(const glm::vec3& point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const glm::vec3& point) const {
  return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
}

bool Bounds::Intersects(const Bounds& other) const {
  // Boxes meet on an axis when their centres are no farther apart than both half sizes together;
  // touching faces count.
  return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  Bounds out;
  out.center = glm::vec3(m * glm::vec4(center, 1.0f));
  // Each new half size is the absolute-value matrix applied to the old one.
  const glm::mat3 r(m);
  // glm indexes columns first, so r[0][row] walks along a row. A quarter turn about z takes
  // extents (1, 2, 3) to (2, 1, 3).
  for (int row = 0; row < 3; ++row) {
    out.extents[row] =
        glm::abs(r[0][row]) * extents.x + glm::abs(r[1][row]) * extents.y + glm::abs(r[2][row]) * extents.z;
  }
  return out;
}

}  // namespace engine
