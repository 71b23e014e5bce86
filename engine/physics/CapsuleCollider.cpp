/*
 * Describes a capsule to the physics world as a Bullet shape, a volume and triangles. All three
 * take their world size from ScaledRadius and ScaledHeight, so they agree on how an uneven scale
 * is treated. The setters clamp or reject bad values and then call ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = glm::max(radius, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = glm::max(height, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // direction_ is used as a vector index elsewhere, so a bad axis is rejected and the old one
  // stays.
  if (axis < 0 || axis > 2) {
    Log::Error("capsule direction {} on '{}' must be 0 (X), 1 (Y) or 2 (Z)", axis, name());
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

float CapsuleCollider::ScaledRadius(const glm::vec3& scale) const {
  // The two axes across the capsule: direction 1 gives 2 and 0.
  const int u = (direction_ + 1) % 3;
  const int v = (direction_ + 2) % 3;
  // A capsule stays round, so the larger cross scale wins: radius 0.5 at scale (2, 1, 3) along Y
  // gives 1.5.
  return radius_ * glm::max(scale[u], scale[v]);
}

float CapsuleCollider::ScaledHeight(const glm::vec3& scale) const {
  // Never shorter than its two caps: height 2 at that same scale becomes 3, a sphere.
  return glm::max(height_ * scale[direction_], 2 * ScaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale, bool) const {
  // Raising a tiny radius to the floor can make 2 * r exceed the height, which is why the straight
  // part is clamped at 0 as well.
  const btScalar r = glm::max(ScaledRadius(scale), 1e-4f);
  // Bullet's height is the straight part between the caps.
  const btScalar straight = glm::max(ScaledHeight(scale) - 2 * r, 0.0f);
  switch (direction_) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

float CapsuleCollider::Volume(const glm::vec3& scale) const {
  const float r = ScaledRadius(scale);
  const float straight = ScaledHeight(scale) - 2 * r;
  // A cylinder plus the two caps as one sphere: radius 0.5 and straight part 1 give about 1.31.
  return glm::pi<float>() * r * r * (straight + 4.0f / 3.0f * r);
}

void CapsuleCollider::AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                                      std::vector<int>& indices) const {
  const detail::FrameAxes axes = detail::AxesOf(localToWorld);
  const float r = ScaledRadius(axes.scale);
  // The triangles are those of the enclosing box, not of the round surface; radius 0.5 and height
  // 2 along Y give half extents (0.5, 1, 0.5).
  glm::vec3 half(r);
  half[direction_] = 0.5f * ScaledHeight(axes.scale);
  const glm::vec3 center(localToWorld * glm::vec4(center_, 1.0f));
  detail::AppendCube(detail::BoxFrame(axes, half, center), vertices, indices);
}

}  // namespace engine
