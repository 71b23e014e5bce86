#pragma once
// Triangle data for mesh colliders, shared by every collider that uses it (the city reuses each
// building many times). The triangle tree is built once, on first use; each collider only adds
// its own scale on top.

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

class CollisionMesh {
 public:
  // Copies the arrays. Null (with an error line) unless the indices form whole triangles inside
  // the vertex array; an empty mesh is valid and collides with nothing.
  static std::shared_ptr<const CollisionMesh> Create(std::span<const glm::vec3> vertices,
                                                     std::span<const int> indices);
  ~CollisionMesh();
  CollisionMesh(const CollisionMesh&) = delete;
  CollisionMesh& operator=(const CollisionMesh&) = delete;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  bool empty() const { return indices_.empty(); }

  // The shared unscaled triangle shape, built on the first call, with the angles between
  // neighbouring triangles recorded so bodies slide over inner edges without catching on them.
  btBvhTriangleMeshShape& TriangleShape() const;

 private:
  CollisionMesh() = default;

  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;
  mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  mutable std::unique_ptr<btTriangleInfoMap> edges_;
  mutable std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
