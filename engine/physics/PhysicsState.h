#pragma once
// Bullet-side state behind colliders and bodies. Only engine/physics sources include this.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class PhysicsWorld;

namespace detail {

// The user pointer of every collision object the world adds. The broadphase filter, the contact
// tracker and the queries read it to find the components behind a Bullet object.
struct PhysicsOwner {
  Collider* collider = nullptr;  // an object of one collider (static, or riding on a body)
  Rigidbody* body = nullptr;     // the body the object belongs to
  bool trigger = false;
  bool dynamic = false;  // the btRigidBody of a non-kinematic body
  bool empty = false;    // a body without solid colliders: it falls but touches nothing
};

struct ColliderState {
  PhysicsWorld* world = nullptr;  // set while registered
  size_t registryIndex = 0;
  // Bumped by every registration: contacts recorded before a collider was disabled never end
  // in an exit, and touching again after re-enabling is a new enter.
  uint32_t generation = 0;

  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 builtScale{0.0f};
  bool builtForDynamic = false;

  PhysicsOwner owner;
  // Own Bullet object of a static collider, a trigger or a triangle mesh riding on a body.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;

  Rigidbody* body = nullptr;
  bool solid = false;   // a child of the body's shape (else it rides as its own object)
  int childIndex = -1;  // index among the body's solids
  // Shape pose relative to the body's object, unscaled frame.
  btTransform local = btTransform::getIdentity();

  uint64_t seenVersion = ~uint64_t{0};
  int layer = 0;
};

struct BodyState {
  PhysicsWorld* world = nullptr;
  size_t registryIndex = 0;

  PhysicsOwner owner;
  std::unique_ptr<btEmptyShape> emptyShape;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;

  std::vector<Collider*> solids;  // index = child index of the compound
  std::vector<Collider*> parts;   // triggers and triangle meshes riding as objects of their own
  // From the object's pivot frame to the Bullet body's frame (the centre of mass).
  btTransform offset = btTransform::getIdentity();

  uint64_t syncedVersion = ~uint64_t{0};
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;

  bool wasActive = false;
  btVector3 velocityBeforeStep{0, 0, 0};
};

// The one door between the components' private parts and the rest of the physics sources.
struct PhysicsInternals {
  static ColliderState& State(const Collider& c) { return *c.state_; }
  static BodyState& State(const Rigidbody& b) { return *b.state_; }
  static btDiscreteDynamicsWorld& Bullet(PhysicsWorld& w);

  static std::unique_ptr<btCollisionShape> CreateShape(const Collider& c, const glm::vec3& scale,
                                                       bool dynamic) {
    return c.CreateShape(scale, dynamic);
  }
  static bool IsConcave(const Collider& c, bool dynamic) { return c.IsConcave(dynamic); }
  static glm::vec3 LocalCenter(const Collider& c) { return c.LocalCenter(); }
  static float Volume(const Collider& c, const glm::vec3& scale) { return c.Volume(scale); }
  static void AppendTriangles(const Collider& c, const glm::mat4& localToWorld,
                              std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    c.AppendTriangles(localToWorld, vertices, indices);
  }
  static const std::optional<glm::vec3>& ExplicitCenterOfMass(const Rigidbody& b) {
    return b.explicitCenterOfMass_;
  }

  static const PhysicsOwner* OwnerOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsOwner*>(object->getUserPointer()) : nullptr;
  }
  // The collider behind a Bullet object; childIndex picks the child of a body's compound.
  static Collider* ColliderAt(const btCollisionObject* object, int childIndex);
};

// The unscaled world pose of a collider's shape and the scale it is built for.
btTransform ShapeWorldPose(const Collider& c);
glm::vec3 ShapeScale(const Collider& c);
// An object's pose without its scale.
btTransform PivotPose(const Transform& t);
// A collider's shape pose relative to a body's object.
btTransform LocalToBody(const Collider& c, const Rigidbody& b);
// Equal within float noise (a sub-micrometre move, a sub-millidegree turn, 1e-5 of a scale).
bool Near(const btTransform& a, const btTransform& b);
bool Near(const glm::vec3& a, const glm::vec3& b);

}  // namespace detail
}  // namespace engine
