#pragma once
// A box of the given size around a centre, both in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool onDynamicBody) const override;
  glm::vec3 LocalCenter() const override { return center_; }
  float Volume(const glm::vec3& scale) const override;
  void AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                       std::vector<int>& indices) const override;

  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
