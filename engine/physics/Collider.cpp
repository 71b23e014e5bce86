/*
 * Ties a collider to the physics world and supplies the pose and scale helpers used for its shape.
 * OnEnable registers it and OnDisable removes it; in between, state_->world is set, and the other
 * methods test that pointer to see whether there is a world to tell. ColliderAt goes the other
 * way, from a Bullet object back to the component.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
  // OnDisable has normally unregistered us; this covers a world that outlived its engine's objects.
  if (state_->world) state_->world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  // Setting the same value again must not cost a rebuild.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return state_->body; }

void Collider::OnEnable() {
  // With no current world the collider simply stays unregistered.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (state_->world) state_->world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (state_->world) {
    state_->world->ColliderChanged(*this);
  } else {
    // Not in a world: nothing refers to the old shape, and the next registration builds anew.
    state_->shape.reset();
  }
}

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

namespace detail {

// The centre goes through the full transform, scale included, but the pose holds only position and
// rotation; scale has to be built into the shape.
btTransform ShapeWorldPose(const Collider& c) {
  const Transform& t = c.transform();
  return bullet::ToBullet(t.TransformPoint(PhysicsInternals::LocalCenter(c)), t.rotation());
}

btTransform PivotPose(const Transform& t) { return bullet::ToBullet(t.position(), t.rotation()); }

// Undoes the body's pivot pose, leaving the shape's pose as seen from the body. The body's own
// scale plays no part.
btTransform LocalToBody(const Collider& c, const Rigidbody& b) {
  return PivotPose(b.transform()).inverse() * ShapeWorldPose(c);
}

// The distance is squared, so 1e-10 means 1e-5 units. The absolute value is needed because q and
// -q are the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < btScalar(1e-10) &&
         std::abs(a.getRotation().dot(b.getRotation())) > btScalar(1.0 - 1e-7);
}

// The tolerance grows with a: at 100 a difference of 0.001 passes, while at 1 or below the limit
// stays 1e-5.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  return d.x <= 1e-5f * std::max(1.0f, std::abs(a.x)) && d.y <= 1e-5f * std::max(1.0f, std::abs(a.y)) &&
         d.z <= 1e-5f * std::max(1.0f, std::abs(a.z));
}

glm::vec3 ShapeScale(const Collider& c) {
  // Shapes cannot mirror; a tiny floor keeps a zero scale from making a degenerate shape.
  const glm::vec3 s = glm::abs(c.transform().lossyScale());
  return glm::max(s, glm::vec3(1e-4f));
}

}  // namespace detail
}  // namespace engine

namespace engine::detail {

Collider* PhysicsInternals::ColliderAt(const btCollisionObject* object, int childIndex) {
  const PhysicsOwner* owner = OwnerOf(object);
  if (!owner) return nullptr;
  // An object owned by a single collider needs no child index.
  if (owner->collider) return owner->collider;
  if (!owner->body) return nullptr;
  const BodyState& bs = State(*owner->body);
  // Without a compound the body has no children to choose from, so the index is ignored and the
  // first solid answers.
  if (!bs.compound) return bs.solids.empty() ? nullptr : bs.solids.front();
  // Child indices follow the order of solids. The default of -1 names no child, so on a compound
  // it gives null.
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= bs.solids.size()) return nullptr;
  return bs.solids[static_cast<size_t>(childIndex)];
}

}  // namespace engine::detail
