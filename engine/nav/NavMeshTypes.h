#pragma once
// Plain results of navigation queries.

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Every area: the mesh has one walkable area (bit 0) today; masks keep room for more.
inline constexpr int kNavAllAreas = -1;
inline constexpr int kNavWalkableArea = 0;
// How far from the mesh path ends, agents and destinations may lie and still snap onto it.
inline constexpr float kNavQueryExtents[3] = {4.0f, 3.0f, 4.0f};

struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
  int mask = 0;  // area bits of the polygon hit
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  float Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace engine
