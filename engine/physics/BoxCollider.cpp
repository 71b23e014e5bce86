/*
 * Describes a box to the physics world as a Bullet shape, a volume and triangles. The setters end
 * in ShapeChanged, so a registered collider is updated at once; the centre is not part of the
 * Bullet shape.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::max(size, glm::vec3(0.0f));
  ShapeChanged();
}

// Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a flat box from having
// zero thickness.
std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale, bool) const {
  // Bullet keeps the outer size exact and shrinks its margin for thin boxes.
  return std::make_unique<btBoxShape>(bullet::ToBullet(glm::max(size_ * scale * 0.5f, glm::vec3(1e-4f))));
}

float BoxCollider::Volume(const glm::vec3& scale) const {
  const glm::vec3 s = size_ * scale;
  return s.x * s.y * s.z;
}

void BoxCollider::AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                                  std::vector<int>& indices) const {
  // localToWorld already carries the object's scale, so it is not applied again here.
  const glm::mat4 frame = glm::scale(glm::translate(localToWorld, center_), size_ * 0.5f);
  detail::AppendCube(frame, vertices, indices);
}

}  // namespace engine
