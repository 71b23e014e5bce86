#pragma once
// Base of the collider components. A collider on an object with a rigidbody (or below one, on a
// child) is part of that body's shape; without a body it is static. Triggers never push anything:
// they report enter/stay/exit while their shape really overlaps another.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderState;
struct PhysicsInternals;
}  // namespace detail

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The body this collider is part of at the moment; null while static or not in a world.
  Rigidbody* attachedRigidbody() const;

  // Registration with the world follows the component's life: enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider();
  // Setters call this: a registered collider gets its new shape (and its body a new compound) at once.
  void ShapeChanged();

 private:
  friend struct detail::PhysicsInternals;
  // A Bullet shape for the given world scale of the object. Meshes on a non-kinematic body come
  // out as convex hulls, everything else as given.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool onDynamicBody) const = 0;
  // True when the shape cannot be a child of a moving body's compound (triangle meshes).
  virtual bool IsConcave(bool /*onDynamicBody*/) const { return false; }
  // The shape's centre in the object's local space.
  virtual glm::vec3 LocalCenter() const { return glm::vec3(0.0f); }
  // Volume at the given scale, used to weigh the parts of a body when placing its centre of mass.
  virtual float Volume(const glm::vec3& scale) const = 0;
  // World-space triangles of the shape, outward winding (see StaticGeometry.h).
  virtual void AppendTriangles(const glm::mat4& localToWorld, std::vector<glm::vec3>& vertices,
                               std::vector<int>& indices) const = 0;

  bool isTrigger_ = false;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
