#pragma once
// Queries on the navigation mesh of the loaded scene (the one the NavSystem holds). With no system
// or no mesh every query answers "not on the mesh".

#include <glm/glm.hpp>

#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavMesh {
 public:
  static constexpr int AllAreas = kNavAllAreas;

  // True with the nearest mesh point within maxDistance of `point` (a sphere, any height).
  static bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit,
                             int areaMask = AllAreas);
  // True when a complete or partial path exists; `path` then holds its corners, start and end included.
  static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                            NavMeshPath& path);
  // The same with area costs: planning prefers cheap areas and never leaves the mask.
  static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavQueryFilter& filter,
                            NavMeshPath& path);
  // A mesh is loaded.
  static bool Exists();
};

}  // namespace engine
