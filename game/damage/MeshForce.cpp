/*
 * Works out a dent in stages that go from cheap to costly: a box test, a search for the first
 * vertex in reach, then the pass that moves vertices. All three compare squared distances in the
 * mesh's scaled space with the same strict less-than, so an early stage never rejects a vertex
 * that a later one would move. Nothing is kept between calls.
 */
#include "game/damage/MeshForce.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bounds.h"

namespace game::damage {

namespace {

// Unit vector, or zero for anything too short to have a direction.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

}  // namespace

glm::vec3 SlerpVectors(const glm::vec3& a, const glm::vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t == 0) return a;
  // Returning the ends directly keeps them exact, free of rounding from the rotation.
  if (t == 1) return b;
  const float lenA = glm::length(a);
  const float lenB = glm::length(b);
  if (lenA < 1e-6f || lenB < 1e-6f) return a + (b - a) * t;
  const glm::vec3 from = a / lenA;
  const glm::vec3 to = b / lenB;
  const float cosAngle = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  const float length = lenA + (lenB - lenA) * t;
  // Nearly parallel vectors give too short a cross product for a steady axis, so the directions
  // are blended straight and brought back to length.
  if (cosAngle > 0.9999f) return NormalizedOrZero(from + (to - from) * t) * length;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: any perpendicular turns one into the other.
    axis = glm::cross(from, std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  }
  // From (1, 0, 0) to (0, 3, 0) at t = 0.5 the turn is 45 degrees and the length 2, giving about
  // (1.41, 1.41, 0).
  const float angle = std::acos(cosAngle) * t;
  return glm::angleAxis(angle, glm::normalize(axis)) * from * length;
}

glm::vec3 ImpactInMeshSpace(const DentPose& pose, const glm::vec3& origin) {
  return glm::inverse(pose.meshRotation) * (origin - pose.meshPosition);
}

bool BoundsInReach(const engine::Bounds& bounds, const DentPose& pose, const glm::vec3& localOrigin,
                   float sqrRange) {
  const glm::vec3 a = bounds.min() * pose.carScale;
  const glm::vec3 b = bounds.max() * pose.carScale;
  // A negative scale swaps the corners, so they are sorted again before the clamp.
  const glm::vec3 lo = glm::min(a, b);
  const glm::vec3 hi = glm::max(a, b);
  const glm::vec3 nearest = glm::clamp(localOrigin, lo, hi);
  const glm::vec3 gap = localOrigin - nearest;
  return glm::dot(gap, gap) < sqrRange;
}

size_t FirstInReach(std::span<const glm::vec3> vertices, const glm::vec3& scale, const glm::vec3& localOrigin,
                    float sqrRange) {
  const size_t n = vertices.size();
  for (size_t k = 0; k < n; ++k) {
    const glm::vec3 d = vertices[k] * scale - localOrigin;
    if (d.x * d.x + d.y * d.y + d.z * d.z < sqrRange) return k;
  }
  return kNoVertex;
}

size_t ApplyDent(std::span<glm::vec3> vertices, size_t first, const DentPose& pose, const glm::vec3& origin,
                 const DentShape& shape, float force) {
  // kNoVertex is larger than any vertex count, so passing it in moves nothing.
  if (first >= vertices.size() || shape.sqrRange <= 0) return 0;
  const glm::vec3 localOrigin = ImpactInMeshSpace(pose, origin);
  const glm::quat toCar = glm::inverse(pose.carRotation);
  const float reach = force * shape.maxMoveDelta;
  size_t moved = 0;
  for (size_t k = first; k < vertices.size(); ++k) {
    glm::vec3& v = vertices[k];
    const glm::vec3 scaled = v * pose.carScale;
    const glm::vec3 d = scaled - localOrigin;
    const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
    if (sqr >= shape.sqrRange) continue;
    // Only the few vertices in reach pay for the world-space work.
    const glm::vec3 world = pose.meshPosition + pose.meshRotation * scaled;
    const glm::vec3 away = world - origin;
    glm::vec3 toAxis = pose.carPosition - world;
    // Dropping the height leaves a level pull towards the vertical line through the car's
    // position.
    toAxis.y = 0;
    const glm::vec3 dir = NormalizedOrZero(SlerpVectors(away, toAxis, shape.impactDirManipulator));
    // Falls off with squared distance: at half the range sqr / sqrRange is 0.25, so the vertex
    // gets 0.75 of the full step.
    const float falloff = 1 - std::clamp(sqr / shape.sqrRange, 0.0f, 1.0f);
    const glm::vec3 step = toCar * (dir * (reach * falloff));
    if (step != glm::vec3(0.0f)) ++moved;
    v += step;
  }
  return moved;
}

}  // namespace game::damage
