#pragma once
// A moving box or upright cylinder that agents steer around (a car, a cart, a crowd barrier). It
// takes part in the crowd as a row of static pseudo-agents covering its footprint, so agents avoid
// it with the same velocity planning they use for each other, and see where it is heading. It does
// not cut holes in the mesh: a parked obstacle that should block paths belongs in the static geometry.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavSystem;

class NavMeshObstacle : public Behaviour {
 public:
  enum class Shape { Box, Capsule };

  Shape shape() const { return shape_; }
  void SetShape(Shape s) { shape_ = s; }
  // Local to the object, scaled by it.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& c) { center_ = c; }
  // Box: full size along the object's axes.
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& s) { size_ = glm::abs(s); }
  // Capsule: radius and full height.
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0 ? -r : r; }
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h < 0 ? -h : h; }

  glm::vec3 velocity() const { return velocity_; }

  void OnEnable() override;
  void OnDisable() override;

  // The circles that stand for the footprint in world space (x, z centre; radius), the bottom and
  // the height of the volume.
  struct Footprint {
    std::vector<glm::vec3> circles;  // (x, z, radius)
    float bottom = 0;
    float height = 0;
  };
  Footprint ComputeFootprint() const;

 private:
  friend class NavSystem;
  void Place();
  void Unplace(bool releaseSlots);
  void Sync(float dt, float agentHeight);

  Shape shape_ = Shape::Box;
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;

  NavSystem* system_ = nullptr;
  std::vector<int> slots_;
  glm::vec3 lastCenter_{0.0f};
  bool hasLast_ = false;
  glm::vec3 velocity_{0.0f};
};

}  // namespace engine
