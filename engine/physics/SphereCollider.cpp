/*
 * Supplies a sphere collider's Bullet shape, volume and static triangles. All three take the
 * radius from the largest scale axis, so they agree: radius 0.5 under scale (1, 2, 1) gives 1.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/constants.hpp>

#include "engine/physics/ShapeTriangles.h"

namespace engine {
namespace {
float MaxOf(const glm::vec3& v) { return glm::max(v.x, glm::max(v.y, v.z)); }
}  // namespace

void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = glm::max(radius, 0.0f);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale, bool) const {
  // The floor keeps a zero radius or scale from producing a degenerate shape; Volume has no floor
  // and gives 0 there.
  return std::make_unique<btSphereShape>(glm::max(radius_ * MaxOf(scale), 1e-4f));
}

float SphereCollider::Volume(const glm::vec3& scale) const {
  const float r = radius_ * MaxOf(scale);
  return 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

void SphereCollider::AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                                     std::vector<int>& indices) const {
  const detail::FrameAxes axes = detail::AxesOf(localToWorld);
  // The centre goes through the whole matrix, so its offset scales per axis, unlike the radius.
  const glm::vec3 center(localToWorld * glm::vec4(center_, 1.0f));
  detail::AppendCube(detail::BoxFrame(axes, glm::vec3(radius_ * MaxOf(axes.scale)), center), vertices,
                     indices);
}

}  // namespace engine
