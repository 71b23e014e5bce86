#pragma once
// A box in the scene that gives the walkable ground inside it an area type (a pavement, a
// crossing, a road) when the scene's navigation mesh is built. The box is centred on the object's
// position plus `center`, sized along its own axes, and turns with the object about +Y only.
// Volumes added later win where they overlap.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavMeshModifierVolume : public Behaviour {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  int area = kNavWalkableArea;

  // Appends every active volume of the loaded scene, in hierarchy order.
  static void CollectScene(NavGeometry& geometry);
};

}  // namespace engine
