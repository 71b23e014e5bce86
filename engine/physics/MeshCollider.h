#pragma once
// A collider from triangles. Static colliders and kinematic bodies use the triangles as they are;
// on a non-kinematic body (which needs a solid shape) the mesh stands in as its convex hull.

#include <memory>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  // Makes a mesh of its own from the arrays (see CollisionMesh::Create for the checks).
  void SetMesh(std::span<const glm::vec3> vertices, std::span<const int> indices);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool onDynamicBody) const override;
  bool IsConcave(bool onDynamicBody) const override { return !onDynamicBody; }
  float Volume(const glm::vec3& scale) const override;
  void AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                       std::vector<int>& indices) const override;

  std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine
