#pragma once
// Internal to engine/physics.
// Triangles of the colliders' shapes for the static geometry, with outward winding.

#include <glm/glm.hpp>

#include <vector>

namespace engine::detail {

// The cube [-1, 1]³ carried through the frame (any affine matrix, mirrored ones included).
void AppendCube(const glm::mat4& frame, std::vector<glm::vec3>& vertices, std::vector<int>& indices);
// Triangles given by index triples, carried through the frame.
void AppendMesh(const glm::mat4& frame, const std::vector<glm::vec3>& meshVertices,
                const std::vector<int>& meshIndices, std::vector<glm::vec3>& vertices,
                std::vector<int>& indices);

}  // namespace engine::detail

namespace engine::detail {

// The rotation axes and scale of an affine frame (no shear), for shapes that keep their
// proportions under scale (spheres and capsules).
struct FrameAxes {
  glm::vec3 axis[3];
  glm::vec3 scale;
};
FrameAxes AxesOf(const glm::mat4& frame);
// A frame with the given axes, half extents along them and centre.
glm::mat4 BoxFrame(const FrameAxes& axes, const glm::vec3& halfExtents, const glm::vec3& center);

}  // namespace engine::detail
