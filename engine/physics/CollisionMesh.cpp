/*
 * Checks and copies triangle arrays, then builds a Bullet triangle tree over the copies when a
 * collider first asks for it. Later calls return that same shape, so the arrays must not move or
 * change once it exists.
 */
#include "engine/physics/CollisionMesh.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"

namespace engine {

// Holds only while btScalar is float and vec3 has no padding; a double-precision Bullet would
// misread the array.
static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "vertices are handed to Bullet as they are");

std::shared_ptr<const CollisionMesh> CollisionMesh::Create(std::span<const glm::vec3> vertices,
                                                           std::span<const int> indices) {
  if (indices.size() % 3 != 0) {
    Log::Error("collision mesh: {} indices do not make whole triangles", indices.size());
    return nullptr;
  }
  for (int i : indices) {
    // With 4 vertices, index 3 passes and 4 is refused.
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
      Log::Error("collision mesh: index {} is outside the {} vertices", i, vertices.size());
      return nullptr;
    }
  }
  // The constructor is private, so make_shared cannot be used.
  std::shared_ptr<CollisionMesh> mesh(new CollisionMesh());
  mesh->vertices_.assign(vertices.begin(), vertices.end());
  mesh->indices_.assign(indices.begin(), indices.end());
  return mesh;
}

CollisionMesh::~CollisionMesh() = default;

btBvhTriangleMeshShape& CollisionMesh::TriangleShape() const {
  if (!shape_) {
    // Bullet only reads through these pointers; the arrays stay untouched for the mesh's life.
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), const_cast<int*>(indices_.data()), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), const_cast<btScalar*>(&vertices_.data()->x),
        static_cast<int>(sizeof(glm::vec3)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    edges_ = std::make_unique<btTriangleInfoMap>();
    // The shape keeps a pointer to this map, so both stay members.
    btGenerateInternalEdgeInfo(shape_.get(), edges_.get());
  }
  return *shape_;
}

}  // namespace engine
