#pragma once
// An axis-aligned box by centre and half size (extents), as renderers and game code measure objects.

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return Bounds((min + max) * 0.5f, max - min);
  }

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }

  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;
  // The axis-aligned box around this box after `m` (rotations grow it, as they must).
  Bounds Transformed(const glm::mat4& m) const;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
