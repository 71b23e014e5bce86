/*
 * Turns the enabled modifier volumes of the scene into area marks on the geometry a mesh is built
 * from.
 */
#include "engine/nav/NavMeshModifierVolume.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void NavMeshModifierVolume::CollectScene(NavGeometry& geometry) {
  for (const NavMeshModifierVolume* v : GameObject::FindObjectsOfType<NavMeshModifierVolume>()) {
    if (!v->isActiveAndEnabled()) continue;
    const Transform& t = v->transform();
    const glm::vec3 forward = t.forward();
    // Heading about +Y alone, in degrees: forward (1, 0, 0) gives atan2(1, 0) = 90.
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    geometry.MarkArea(t.TransformPoint(v->center), v->size * t.lossyScale(), v->area, yaw);
  }
}

}  // namespace engine
