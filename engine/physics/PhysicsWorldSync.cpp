// The transform sync around the step: static colliders and kinematic bodies follow their
// transforms before it, dynamic bodies write theirs after it.

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::ToBullet;
using bullet::ToGlm;
using detail::BodyState;
using detail::ColliderState;
using detail::LocalToBody;
using detail::Near;
using detail::PhysicsInternals;
using detail::PivotPose;

void PhysicsWorld::SyncColliders() {
  // Index walk: ColliderChanged rebuilds but never adds or removes registrations.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    ColliderState& s = PhysicsInternals::State(c);
    const int layer = c.gameObject().layer();
    if (layer != s.layer) {
      s.layer = layer;
      if (s.solid) {
        UpdateFilter(*s.body);
      } else {
        UpdateFilter(c);
      }
    }
    const uint64_t version = c.transform().version();
    if (version == s.seenVersion) continue;
    s.seenVersion = version;
    // A new scale needs a new shape; a new parent may mean another body (or none).
    if (!Near(detail::ShapeScale(c), s.builtScale) || NearestBody(c) != s.body) {
      ColliderChanged(c);
      continue;
    }
    if (!s.body && !s.objectInWorld) continue;  // shapeless, or waiting to be unregistered
    if (!s.body) {
      s.object->setWorldTransform(detail::ShapeWorldPose(c));
      world_->updateSingleAabb(s.object.get());
      continue;
    }
    const btTransform local = LocalToBody(c, *s.body);
    if (Near(local, s.local)) continue;
    s.local = local;
    if (!s.solid) continue;  // parts are placed with their body
    BodyState& bs = PhysicsInternals::State(*s.body);
    if (bs.compound) {
      bs.compound->updateChildTransform(s.childIndex, bs.offset.inverse() * local, true);
      bs.body->activate();
    } else {
      RebuildBody(*s.body);
    }
  }
}

void PhysicsWorld::SyncBodies() {
  for (Rigidbody* b : bodies_) {
    BodyState& bs = PhysicsInternals::State(*b);
    btRigidBody& rb = *bs.body;
    Transform& t = b->transform();
    const bool kinematic = b->isKinematic();
    const bool moved = t.version() != bs.syncedVersion;
    if (bs.movePosition || bs.moveRotation) {
      const btTransform from = moved ? PivotPose(t) : rb.getWorldTransform() * bs.offset.inverse();
      btTransform to = from;
      if (bs.movePosition) to.setOrigin(ToBullet(*bs.movePosition));
      if (bs.moveRotation) to.setRotation(ToBullet(*bs.moveRotation));
      rb.setWorldTransform(to * bs.offset);
      if (kinematic) {
        // Bullet turns the way from the last pose into this step's velocity, so the move pushes.
        if (moved) rb.setInterpolationWorldTransform(from * bs.offset);
      } else {
        rb.setInterpolationWorldTransform(to * bs.offset);
        rb.activate();
      }
      t.SetPositionAndRotation(ToGlm(to.getOrigin()), ToGlm(to.getRotation()));
      bs.syncedVersion = t.version();
      bs.movePosition.reset();
      bs.moveRotation.reset();
      MarkAttachedSeen(*b);
    } else if (moved) {
      // Set through the transform: a teleport, with no velocity of its own.
      const btTransform world = PivotPose(t) * bs.offset;
      rb.setWorldTransform(world);
      rb.setInterpolationWorldTransform(world);
      if (!kinematic) rb.activate();
      bs.syncedVersion = t.version();
    } else {
      PlaceParts(*b);
      continue;
    }
    if (bs.inWorld) world_->updateSingleAabb(&rb);
    PlaceParts(*b);
  }
}

void PhysicsWorld::SnapshotBodies() {
  for (Rigidbody* b : bodies_) {
    BodyState& bs = PhysicsInternals::State(*b);
    bs.wasActive = bs.body->isActive();
    bs.velocityBeforeStep = bs.body->getLinearVelocity();
  }
}

void PhysicsWorld::WriteBackBodies() {
  for (Rigidbody* b : bodies_) {
    BodyState& bs = PhysicsInternals::State(*b);
    btRigidBody& rb = *bs.body;
    if (b->isKinematic() || (!bs.wasActive && !rb.isActive())) continue;
    const btTransform pivot = rb.getWorldTransform() * bs.offset.inverse();
    Transform& t = b->transform();
    t.SetPositionAndRotation(ToGlm(pivot.getOrigin()), ToGlm(pivot.getRotation()));
    bs.syncedVersion = t.version();
    MarkAttachedSeen(*b);
    PlaceParts(*b);
  }
}

}  // namespace engine
