/*
 * Gives Bullet a shape for a triangle mesh in one of two forms: a scaled view of the mesh's shared
 * triangle tree, or a convex hull computed from its scaled vertices. The collider holds a
 * reference to the mesh because the tree form points into it.
 */
#include "engine/physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {
namespace {
constexpr btScalar kHullMargin = 0.02f;
}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  // The old mesh lives until the new shape has replaced the one that points into it.
  std::shared_ptr<const CollisionMesh> old = std::move(mesh_);
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetMesh(std::span<const glm::vec3> vertices, std::span<const int> indices) {
  // Arrays that fail the checks yield a null mesh, which still replaces the previous one.
  SetMesh(CollisionMesh::Create(vertices, indices));
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale,
                                                            bool onDynamicBody) const {
  // Past this test there is at least one valid index and so at least one vertex, which makes
  // points[0] below legal.
  if (!mesh_ || mesh_->empty()) return nullptr;
  if (!onDynamicBody) {
    return std::make_unique<btScaledBvhTriangleMeshShape>(&mesh_->TriangleShape(), bullet::ToBullet(scale));
  }
  std::vector<btVector3> points;
  points.reserve(mesh_->vertices().size());
  for (const glm::vec3& v : mesh_->vertices()) points.push_back(bullet::ToBullet(v * scale));
  // The hull is shrunk by the margin Bullet adds back around it, so it keeps the mesh's size.
  btConvexHullComputer computer;
  // The last argument limits shrinking to a quarter of the distance from the hull's centre to its
  // nearest face. A cube of side 1 shrinks by the full 0.02, one of side 0.04 only by 0.25 * 0.02
  // = 0.005, and the margin is set to match.
  const btScalar shrunk = computer.compute(&points[0].x(), static_cast<int>(sizeof(btVector3)),
                                           static_cast<int>(points.size()), kHullMargin, 0.25f);
  auto hull = std::make_unique<btConvexHullShape>();
  if (computer.vertices.size() >= 4 && shrunk >= 0) {
    for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
    hull->setMargin(shrunk);
  } else {
    // Flat or degenerate: no volume to shrink into.
    for (const btVector3& p : points) hull->addPoint(p, false);
    hull->setMargin(0.001f);
  }
  // The points were added without updating the bounds, so they are computed once here, after the
  // margin they include.
  hull->recalcLocalAabb();
  return hull;
}

// Volume of the scaled bounding box, not of the mesh or its hull. Scaling before min and max keeps
// it positive for mirrored scales: a cube from 0 to 2 scaled by (1, -3, 1) gives 2 * 6 * 2 = 24.
float MeshCollider::Volume(const glm::vec3& scale) const {
  if (!mesh_ || mesh_->vertices().empty()) return 0;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec3& v : mesh_->vertices()) {
    lo = glm::min(lo, v * scale);
    hi = glm::max(hi, v * scale);
  }
  const glm::vec3 d = hi - lo;
  return d.x * d.y * d.z;
}

void MeshCollider::AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                                   std::vector<int>& indices) const {
  if (mesh_) detail::AppendMesh(localToWorld, mesh_->vertices(), mesh_->indices(), vertices, indices);
}

}  // namespace engine
