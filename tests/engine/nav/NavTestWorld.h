#pragma once
// Small worlds the navigation tests walk on.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/nav/NavGeometry.h"

namespace nav_test {

// A wall across the middle of the ground; the only way past it is round its south end (z < -6).
inline constexpr glm::vec3 kWallCenter{0.0f, 1.0f, 2.0f};
inline constexpr glm::vec3 kWallHalf{0.5f, 1.0f, 8.0f};

inline engine::NavGeometry OpenGround() {
  engine::NavGeometry g;
  g.AddGroundQuad(glm::vec3(0.0f), 20.0f, 20.0f);
  return g;
}

inline engine::NavGeometry WallWorld() {
  engine::NavGeometry g = OpenGround();
  g.AddBox(kWallCenter, kWallHalf);
  return g;
}

// True when the segment a-b passes through the rectangle [lo, hi] seen from above.
inline bool SegmentCrossesRect(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
  float t0 = 0.0f, t1 = 1.0f;
  const glm::vec2 d = b - a;
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0.0f) {
      if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
      continue;
    }
    float ta = (lo[axis] - a[axis]) / d[axis];
    float tb = (hi[axis] - a[axis]) / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

inline bool InsideWall(const glm::vec3& p, float margin = 0.0f) {
  return std::abs(p.x - kWallCenter.x) < kWallHalf.x + margin &&
         std::abs(p.z - kWallCenter.z) < kWallHalf.z + margin;
}

}  // namespace nav_test
