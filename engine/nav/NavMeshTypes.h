#pragma once
// Plain results of navigation queries.

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

// Area types a polygon can carry. Ground nothing marked is plain walkable; the others come from
// area volumes (see NavGeometry::MarkArea). A mask holds one bit per area.
inline constexpr int kNavWalkableArea = 0;
inline constexpr int kNavSidewalkArea = 1;
inline constexpr int kNavCrossingArea = 2;
inline constexpr int kNavRoadArea = 3;
inline constexpr int kNavAreaCount = 4;
inline constexpr int kNavAllAreas = -1;
constexpr int NavAreaBit(int area) { return 1 << area; }
// People keep to the pavement and cross at crossings; cars keep to the road and drive over crossings.
inline constexpr int kNavPedestrianAreas = NavAreaBit(kNavSidewalkArea) | NavAreaBit(kNavCrossingArea);
inline constexpr int kNavVehicleAreas = NavAreaBit(kNavRoadArea) | NavAreaBit(kNavCrossingArea);

// Which areas a query or an agent may use and what a metre on each costs when planning.
struct NavQueryFilter {
  int areaMask = kNavAllAreas;
  std::array<float, kNavAreaCount> costs{1.0f, 1.0f, 1.0f, 1.0f};

  bool operator==(const NavQueryFilter&) const = default;
};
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
