#pragma once
// The scene's static collision geometry as plain triangles, for building navigation meshes.

#include <glm/glm.hpp>

#include <vector>

#include "engine/physics/LayerMask.h"

namespace engine::Physics {

// Replaces the arrays' contents with world-space triangles of every enabled, non-trigger collider
// on an active object whose layer is in the mask and that has no rigidbody or a kinematic one.
// Boxes come as 12 triangles, spheres and capsules as their bounding boxes, meshes as they are.
// Winding: cross(b - a, c - a) points out of the solid, so floors face +Y (what Recast calls
// counter-clockwise seen from above). Works without a physics world (it reads the scene).
void CollectStaticGeometry(std::vector<glm::vec3>& vertices, std::vector<int>& indices,
                           int layerMask = LayerMask::kEverything);

}  // namespace engine::Physics
