#pragma once
// Generated shapes the vehicle models are assembled from. Every shape is centred on the origin;
// a body shell is dense enough that a dent of half a metre moves a patch of it.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content::vehicles {

using MeshPtr = std::shared_ptr<engine::Mesh>;

// A box with rounded edges, reshaped so it reads as a car body, a cabin or a fuselage. The upper
// half leans in and slides: `topScale` shrinks x and z at the very top, `topShiftZ` moves the top
// along z (a raked windscreen), `noseDrop` lowers the top towards +z (a sloping bonnet).
struct ShellShape {
  glm::vec3 size{1.0f};
  float radius = 0.1f;
  glm::vec2 topScale{1.0f, 1.0f};
  float topShiftZ = 0;
  float noseDrop = 0;
  float tailDrop = 0;
  // Squares per face edge; 20 gives 2646 vertices.
  int segments = 8;
};
MeshPtr ShellMesh(const ShellShape& shape);

// One wheel turning about local X: tyre and the dark gaps between the spokes on sub-mesh 0, rim
// and hub on sub-mesh 1.
MeshPtr WheelMesh(float radius, float width);

// Appends meshes into one, each placed by a matrix, into a chosen sub-mesh. Parts of one material
// merged this way draw in one call.
class MeshBuilder {
 public:
  void Add(const engine::Mesh& part, const glm::mat4& place, int subMesh = 0);
  MeshPtr Build(const char* name) const;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<std::vector<uint32_t>> triangles_;
};

// A matrix placing a part at `position`, turned by `eulerDegrees`, scaled by `scale`.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                const glm::vec3& scale = glm::vec3(1.0f));

}  // namespace content::vehicles

namespace content::vehicles {
// The dark band of a wheel arch: half a ring over the top of a wheel turning about X, flat in the
// YZ plane and seen from both sides.
MeshPtr ArchMesh(float innerRadius, float outerRadius);
}  // namespace content::vehicles
