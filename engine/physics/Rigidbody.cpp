/*
 * Wraps a Bullet rigid body that exists as long as the component does, whether or not it has
 * joined a world. state_->world decides the path: without a world, pose calls fall back to the
 * transform and property setters only store their value. With one, the setters store first and
 * then have the world apply the change, while moves wait in the state. Forces and velocities go
 * straight to the Bullet body, and a kinematic body ignores them.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::ToBullet;
using bullet::ToGlm;

// The empty shape stands in so that Bullet has a shape from the start. The user pointer leads from
// the Bullet object back to this component, so the owner record must live as long as the body;
// both sit in state_.
Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {
  detail::BodyState& s = *state_;
  s.emptyShape = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, s.emptyShape.get());
  s.body = std::make_unique<btRigidBody>(info);
  s.owner.body = this;
  s.body->setUserPointer(&s.owner);
}

// Leaves the world while state_ still exists, since members are destroyed only after this body has
// run.
Rigidbody::~Rigidbody() {
  if (state_->world) state_->world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // Bullet takes a mass of zero to mean a static body, so zero and negative input become a tiny
  // positive mass.
  mass_ = std::max(mass, 1e-6f);
  PropertiesChanged();
}
void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  PropertiesChanged();
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  PropertiesChanged();
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  PropertiesChanged();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  PropertiesChanged();
}
void Rigidbody::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  PropertiesChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the same value again must not make the world process a change.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (state_->world) state_->world->BodyChanged(*this);
}

void Rigidbody::PropertiesChanged() {
  if (state_->world) state_->world->ApplyBodyProperties(*this);
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(state_->body->getLinearVelocity()); }
glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(state_->body->getAngularVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (isKinematic_) return;
  state_->body->setLinearVelocity(ToBullet(v));
  state_->body->activate();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (isKinematic_) return;
  state_->body->setAngularVelocity(ToBullet(w));
  state_->body->activate();
}

// Bullet wants the point relative to the centre of mass and adds the spin's share to the linear
// velocity. Spinning at (0, 2, 0), a point 1 m along +X gains (0, 0, -2).
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
  const btRigidBody& b = *state_->body;
  return ToGlm(b.getVelocityInLocalPoint(ToBullet(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody& b = *state_->body;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    // Bullet divides by mass, so multiplying first cancels it: for mass 2, an acceleration of 3
    // becomes a force of 6. VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: b.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f * mass_); break;
  }
  // Bullet does not integrate forces on a sleeping body, so it has to be woken.
  b.activate();
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody& b = *state_->body;
  const btVector3 f = ToBullet(force);
  // The lever arm starts at the centre of mass, not the pivot; a force whose line passes through
  // that centre causes no spin.
  const btVector3 arm = ToBullet(worldPoint) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, arm); break;
    case ForceMode::Acceleration: b.applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: b.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b.applyImpulse(f * mass_, arm); break;
  }
  b.activate();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody& b = *state_->body;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // The world inertia times the angular acceleration; axes without inertia take nothing.
      const btVector3& invLocal = b.getInvInertiaDiagLocal();
      // Bullet stores inverse inertia, where 0 marks an axis that cannot turn; testing for it
      // avoids a division by zero.
      const btVector3 inertiaLocal(invLocal.x() > 0 ? 1 / invLocal.x() : 0,
                                   invLocal.y() > 0 ? 1 / invLocal.y() : 0,
                                   invLocal.z() > 0 ? 1 / invLocal.z() : 0);
      const btMatrix3x3& basis = b.getWorldTransform().getBasis();
      // Rotates the diagonal inertia into world axes as R * I * transpose(R), because t is given
      // in world axes. With an inverse inertia of 0.5 about an axis, the inertia is 2, and an
      // acceleration of 3 about it needs a torque of 6.
      const btMatrix3x3 inertiaWorld = basis.scaled(inertiaLocal) * basis.transpose();
      b.applyTorque(inertiaWorld * t);
      break;
    }
    case ForceMode::VelocityChange:
      // setAngularVelocity does not apply the angular factor as the torque calls do, so it is
      // multiplied in here to keep frozen axes still.
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
      break;
  }
  b.activate();
}

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
  AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!state_->world) {
    transform().SetPosition(position);
    return;
  }
  // Only queued: position() keeps returning the old pose until the world acts on it, and a later
  // call before then replaces this target.
  state_->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (!state_->world) {
    transform().SetRotation(rotation);
    return;
  }
  state_->moveRotation = glm::normalize(rotation);
}

glm::vec3 Rigidbody::position() const {
  if (!state_->world) return transform().position();
  // Bullet's transform sits at the centre of mass, which is the pivot times the offset, so the
  // inverse offset leads back. Unrotated, with an offset of (0, 1, 0) and a body at height 5, the
  // pivot is at height 4.
  const btTransform pivot = state_->body->getWorldTransform() * state_->offset.inverse();
  return ToGlm(pivot.getOrigin());
}

glm::quat Rigidbody::rotation() const {
  if (!state_->world) return transform().rotation();
  const btTransform pivot = state_->body->getWorldTransform() * state_->offset.inverse();
  return ToGlm(pivot.getRotation());
}

glm::vec3 Rigidbody::centerOfMass() const {
  // In a world the offset in use is reported, including one derived from colliders; outside it
  // only an explicit centre is known, otherwise zero.
  if (state_->world) return ToGlm(state_->offset.getOrigin());
  return explicitCenterOfMass_.value_or(glm::vec3(0.0f));
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
  explicitCenterOfMass_ = local;
  // The offset ties the pivot to the Bullet body, so a new centre needs a rebuild and not just
  // reapplied properties.
  if (state_->world) state_->world->RebuildBody(*this);
}

void Rigidbody::ResetCenterOfMass() {
  explicitCenterOfMass_.reset();
  if (state_->world) state_->world->RebuildBody(*this);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  if (state_->world) return ToGlm(state_->body->getCenterOfMassPosition());
  return transform().position() + transform().rotation() * centerOfMass();
}

bool Rigidbody::IsSleeping() const { return state_->world && !isKinematic_ && !state_->body->isActive(); }

void Rigidbody::Sleep() {
  if (!state_->world || isKinematic_ || !sleepingAllowed_) return;
  btRigidBody& b = *state_->body;
  // Clears the motion first, so that a later wake-up does not resume the old velocity.
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (state_->world && !isKinematic_) state_->body->activate(true);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  // Uses the world that was joined, which need not be the current one any more.
  if (state_->world) state_->world->RemoveBody(*this);
}

}  // namespace engine
