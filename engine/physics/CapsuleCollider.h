#pragma once
// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z). Height is the whole length,
// caps included; a height below twice the radius gives a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool onDynamicBody) const override;
  glm::vec3 LocalCenter() const override { return center_; }
  float Volume(const glm::vec3& scale) const override;
  void AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                       std::vector<int>& indices) const override;
  // World radius and whole length for a scale.
  float ScaledRadius(const glm::vec3& scale) const;
  float ScaledHeight(const glm::vec3& scale) const;

  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
