#pragma once
// The inner loop of a dent: which vertices of one mesh lie within reach of an impact point, and how
// far each moves. Kept apart from the component so the loop can be measured and tested on bare
// vertex arrays. A vertex's world position is the mesh's position plus its rotation applied to the
// vertex scaled by the car's own scale; rotations keep lengths, so the reach test runs in that
// scaled mesh space against the impact point brought into it once, without a matrix per vertex.

#include <cstddef>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
struct Bounds;
}

namespace game::damage {

struct DentPose {
  glm::vec3 meshPosition{0.0f};
  glm::quat meshRotation{1, 0, 0, 0};
  glm::vec3 carScale{1.0f};
  glm::vec3 carPosition{0.0f};
  glm::quat carRotation{1, 0, 0, 0};
};

struct DentShape {
  float sqrRange = 0.25f;
  float maxMoveDelta = 1;
  // 0: away from the impact point; 1: towards the car's vertical axis.
  float impactDirManipulator = 0;
};

inline constexpr size_t kNoVertex = static_cast<size_t>(-1);

// The impact point in the mesh's scaled space (where |v * scale - p|² is the world distance²).
glm::vec3 ImpactInMeshSpace(const DentPose& pose, const glm::vec3& origin);
// False when no vertex inside `bounds` (the mesh's own box) can be within reach.
bool BoundsInReach(const engine::Bounds& bounds, const DentPose& pose, const glm::vec3& localOrigin,
                   float sqrRange);
// Index of the first vertex within reach, or kNoVertex: lets a caller copy a shared mesh only when
// something will move.
size_t FirstInReach(std::span<const glm::vec3> vertices, const glm::vec3& scale, const glm::vec3& localOrigin,
                    float sqrRange);
// Moves every vertex from `first` on that lies within reach; returns how many moved.
size_t ApplyDent(std::span<glm::vec3> vertices, size_t first, const DentPose& pose, const glm::vec3& origin,
                 const DentShape& shape, float force);

// Spherical interpolation of two vectors: the direction turns on the arc, the length blends
// linearly; t is clamped to [0, 1].
glm::vec3 SlerpVectors(const glm::vec3& a, const glm::vec3& b, float t);

}  // namespace game::damage
