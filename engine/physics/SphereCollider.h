#pragma once
// A sphere around a local centre. Under a non-uniform scale the largest axis sets the radius.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool onDynamicBody) const override;
  glm::vec3 LocalCenter() const override { return center_; }
  float Volume(const glm::vec3& scale) const override;
  void AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                       std::vector<int>& indices) const override;

  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
