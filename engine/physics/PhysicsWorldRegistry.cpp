// Registration of colliders and bodies, where each collider lives, and the shapes and properties
// of bodies. Everything here runs outside Bullet's step, so objects may come and go at any call.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using bullet::ToBullet;
using bullet::ToGlm;
using detail::BodyState;
using detail::ColliderState;
using detail::LocalToBody;
using detail::Near;
using detail::PhysicsInternals;
using detail::PivotPose;

// Shared by the colliders' own objects in Attach and by whole bodies in ApplyBodyProperties, so
// the children of one compound cannot differ in friction.
constexpr btScalar kFriction = 0.6f;
// Below these (m/s, rad/s) for two seconds a body falls asleep.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

// A body's drag per second as Bullet's damping, which is the fraction lost per second.
btScalar DragToDamping(float drag, float dt) {
  // Also keeps the 1 / dt below from dividing by zero when no step length is set.
  if (drag <= 0 || dt <= 0) return 0;
  // Bullet scales velocity by (1 - damping)^dt each step; this picks the damping that makes that
  // factor 1 / (1 + drag * dt). With drag 1 and dt 0.02 the factor is 0.9804, and 1 - 0.9804^50
  // gives a damping of about 0.63. The result depends on dt, so OnFixedStep reapplies the
  // properties when the step length changes.
  const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

// Walks from the collider's own object up to the root and takes the first body registered in this
// world. A body that is not registered is passed over, so its colliders fall to one further up or
// become static; AddBody and RemoveBody rely on this.
Rigidbody* PhysicsWorld::NearestBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && PhysicsInternals::State(*body).world == this) return body;
    }
  }
  return nullptr;
}

// ------------------------------------------------------------------------------------------------
// Colliders
// ------------------------------------------------------------------------------------------------
void PhysicsWorld::AddCollider(Collider& c) {
  ColliderState& s = PhysicsInternals::State(c);
  if (s.world) return;
  s.world = this;
  ++s.generation;
  s.registryIndex = colliders_.size();
  colliders_.push_back(&c);
  s.layer = c.gameObject().layer();
  if (!LayerMask::IsValidLayer(s.layer))
    Log::Error("collider on '{}' has layer {} outside 0..31: it collides with nothing", c.name(), s.layer);
  // Recorded before attaching, so the next SyncColliders does not take the current pose for a
  // fresh move.
  s.seenVersion = c.transform().version();
  Attach(c, true);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderState& s = PhysicsInternals::State(c);
  if (s.world != this) return;
  Detach(c, true);
  // The last entry fills the gap and takes over the index: removing B from [A, B, C] leaves [A, C]
  // with C at index 1. Removal takes constant time, but the order of colliders_ is not stable. If
  // c is itself the last entry, it is just written over itself and popped.
  Collider* last = colliders_.back();
  colliders_[s.registryIndex] = last;
  PhysicsInternals::State(*last).registryIndex = s.registryIndex;
  colliders_.pop_back();
  s.world = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  ColliderState& s = PhysicsInternals::State(c);
  if (s.world != this) return;
  // Both bodies are noted around the move so that each is rebuilt just once at the end, even when
  // the collider stays on the same one. Detach clears s.body, so this must be read first.
  Rigidbody* before = s.solid ? s.body : nullptr;
  Detach(c, false);
  // Detach leaves a body it took a solid from out of the world, so the shape may go now.
  s.shape.reset();
  Attach(c, false);
  Rigidbody* after = s.solid ? s.body : nullptr;
  if (before) RebuildBody(*before);
  if (after && after != before) RebuildBody(*after);
}

// Expects a collider that is not attached. With rebuildBody false, a body that gains a solid is
// left out of the world with its old shape, and the caller must finish with RebuildBody.
void PhysicsWorld::Attach(Collider& c, bool rebuildBody) {
  ColliderState& s = PhysicsInternals::State(c);
  Rigidbody* body = NearestBody(c);
  const bool dynamicBody = body && !body->isKinematic();
  const glm::vec3 scale = detail::ShapeScale(c);
  // The shape survives Detach and is reused while the scale and the kind of body still match. The
  // kind matters because a mesh is a hull on a dynamic body and triangles elsewhere.
  if (!s.shape || !Near(scale, s.builtScale) || s.builtForDynamic != dynamicBody) {
    s.shape = PhysicsInternals::CreateShape(c, scale, dynamicBody);
    s.builtScale = scale;
    s.builtForDynamic = dynamicBody;
    if (s.shape) s.shape->setUserPointer(&c);
  }
  if (!s.shape) return;  // an empty mesh: registered, but there is nothing to touch

  // Clears what an earlier attachment left. A solid keeps this empty owner, since its contacts go
  // through the body's object and not through one of its own.
  s.owner = detail::PhysicsOwner{};
  if (body) {
    BodyState& bs = PhysicsInternals::State(*body);
    s.body = body;
    s.local = LocalToBody(c, *body);
    if (!c.isTrigger() && !PhysicsInternals::IsConcave(c, dynamicBody)) {
      s.solid = true;
      // Bullet must not hold the body while its list of solids and its shape disagree. RebuildBody
      // numbers the children and adds the body again.
      TakeOutOfWorld(*body);
      bs.solids.push_back(&c);
      if (rebuildBody) RebuildBody(*body);
      return;
    }
    // Triggers must not push and triangle meshes cannot sit in a moving compound: they ride along
    // as objects of their own.
    bs.parts.push_back(&c);
  }
  if (!s.object) s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *s.object;
  s.owner.collider = &c;
  s.owner.body = body;
  s.owner.trigger = c.isTrigger();
  object.setCollisionShape(s.shape.get());
  object.setUserPointer(&s.owner);
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Bullet calls its contact-added callback just for pairs in which an object carries this flag,
  // so contacts on scaled triangle meshes need it.
  if (s.shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  object.setCollisionFlags(flags);
  object.setFriction(kFriction);
  if (body) {
    const BodyState& bs = PhysicsInternals::State(*body);
    // Taken from the Bullet body and not from the transform, so the part lines up with the
    // simulated pose: body frame back to the pivot, then out to the collider. PlaceParts uses the
    // same product.
    object.setWorldTransform(bs.body->getWorldTransform() * bs.offset.inverse() * s.local);
  } else {
    object.setWorldTransform(detail::ShapeWorldPose(c));
  }
  const int group = LayerMask::Bit(s.layer);
  world_->addCollisionObject(&object, group, MaskOfLayers(group));
  // Static colliders sleep (they only meet awake bodies); parts of bodies are always awake so
  // that they notice sleeping bodies and static colliders alike.
  object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  s.objectInWorld = true;
}

// Undoes Attach but keeps the shape and the object for the next one. With rebuildBody false, a
// body that loses a solid stays out of the world, and its other solids keep outdated child
// indices, until the caller runs RebuildBody.
void PhysicsWorld::Detach(Collider& c, bool rebuildBody) {
  ColliderState& s = PhysicsInternals::State(c);
  if (s.objectInWorld) {
    world_->removeCollisionObject(s.object.get());
    s.objectInWorld = false;
  }
  if (Rigidbody* body = s.body) {
    BodyState& bs = PhysicsInternals::State(*body);
    const bool solid = s.solid;
    if (solid) {
      TakeOutOfWorld(*body);
      std::erase(bs.solids, &c);
    } else {
      std::erase(bs.parts, &c);
    }
    s.body = nullptr;
    s.solid = false;
    s.childIndex = -1;
    if (solid && rebuildBody) RebuildBody(*body);
  }
}

void PhysicsWorld::UpdateFilter(Collider& c) {
  ColliderState& s = PhysicsInternals::State(c);
  // Solids have no object of their own in the world; their layers are handled by the overload for
  // bodies.
  if (!s.objectInWorld) return;
  const int group = LayerMask::Bit(s.layer);
  const int mask = MaskOfLayers(group);
  btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
  if (!proxy || (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask)) return;
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = mask;
  // Recreates the proxy with the group and mask just written, which drops its old pairs and runs
  // them through the filter again. Changing the two fields alone would leave pairs that were
  // already admitted in place.
  world_->refreshBroadphaseProxy(s.object.get());
}

// ------------------------------------------------------------------------------------------------
// Bodies
// ------------------------------------------------------------------------------------------------
void PhysicsWorld::AddBody(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  if (bs.world) return;
  bs.world = this;
  bs.registryIndex = bodies_.size();
  bodies_.push_back(&b);
  // With no offset the Bullet pose equals the pivot, so RebuildBody below can recover the pivot
  // from it and then apply the real centre of mass.
  bs.offset = btTransform::getIdentity();
  const btTransform pose = PivotPose(b.transform());
  bs.body->setWorldTransform(pose);
  bs.body->setInterpolationWorldTransform(pose);
  bs.syncedVersion = b.transform().version();
  bs.movePosition.reset();
  bs.moveRotation.reset();
  // Colliders registered before the body (earlier on the object, or on children) join it now.
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true)) {
    ColliderState& cs = PhysicsInternals::State(*c);
    // Skips colliders that are not registered here, already belong to this body, or sit under a
    // nearer body of their own.
    if (cs.world != this || cs.body == &b || NearestBody(*c) != &b) continue;
    // A body further up that loses a solid is rebuilt at once, as nothing later would do it. This
    // body waits for the single rebuild after the loop.
    Detach(*c, true);
    Attach(*c, false);
  }
  RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  if (bs.world != this) return;
  TakeOutOfWorld(b);
  // Copied because the lists are emptied here, while the colliders are still needed for the second
  // loop, after the body has left the registry.
  std::vector<Collider*> attached = bs.solids;
  attached.insert(attached.end(), bs.parts.begin(), bs.parts.end());
  bs.solids.clear();
  bs.parts.clear();
  for (Collider* c : attached) {
    ColliderState& cs = PhysicsInternals::State(*c);
    if (cs.objectInWorld) {
      world_->removeCollisionObject(cs.object.get());
      cs.objectInWorld = false;
    }
    cs.body = nullptr;
    cs.solid = false;
    cs.childIndex = -1;
  }
  // The Bullet body may still point at the compound, or at the shape of its single collider. It
  // gets the empty shape before the compound is freed.
  bs.body->setCollisionShape(bs.emptyShape.get());
  bs.compound.reset();
  Rigidbody* last = bodies_.back();
  bodies_[bs.registryIndex] = last;
  PhysicsInternals::State(*last).registryIndex = bs.registryIndex;
  bodies_.pop_back();
  // Must come before the colliders are attached again: NearestBody now passes over this body and
  // finds the next one up, or none.
  bs.world = nullptr;
  // What stays becomes static, or part of a body further up. Colliders on objects that are going
  // (switched off or being destroyed) wait for their own OnDisable instead of being rebuilt.
  for (Collider* c : attached) {
    const GameObject& go = c->gameObject();
    if (go.activeInHierarchy() && !go.isBeingDestroyed()) Attach(*c, true);
  }
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  if (bs.world != this) return;
  btRigidBody& rb = *bs.body;
  // Switching kinematic changes what every collider of the body becomes (a mesh is a hull only on
  // a dynamic body), so the colliders are placed afresh.
  TakeOutOfWorld(b);
  // A copy, since Detach erases from these lists and Attach appends to them during the loops.
  std::vector<Collider*> attached = bs.solids;
  attached.insert(attached.end(), bs.parts.begin(), bs.parts.end());
  // All leave before the first returns, and neither loop rebuilds. The one RebuildBody below then
  // covers the whole set and also puts the body back when it has no colliders.
  for (Collider* c : attached) Detach(*c, false);
  for (Collider* c : attached) Attach(*c, false);
  // Drops the motion left from the dynamic phase; from here on the velocity should come from how
  // the transform moves.
  if (b.isKinematic()) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  RebuildBody(b);
  // Its pose has not moved: a kinematic body must not see a jump as a velocity next step.
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
}

void PhysicsWorld::TakeOutOfWorld(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  // Callers may ask more than once, as Attach, Detach and RebuildBody do in a row for the same
  // body; the repeats do nothing.
  if (!bs.inWorld) return;
  world_->removeRigidBody(bs.body.get());
  bs.inWorld = false;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  btRigidBody& rb = *bs.body;
  // The pivot (the object's pose) stays where it is while the centre of mass may move.
  const btTransform pivot = rb.getWorldTransform() * bs.offset.inverse();
  // Read before the pose changes, since the velocity correction below needs the distance the
  // centre has moved.
  const btVector3 oldCenter = rb.getCenterOfMassPosition();
  TakeOutOfWorld(b);

  const std::optional<glm::vec3>& explicitCenter = PhysicsInternals::ExplicitCenterOfMass(b);
  btCollisionShape* shape = bs.emptyShape.get();
  std::unique_ptr<btCompoundShape> compound;
  for (size_t i = 0; i < bs.solids.size(); ++i)
    PhysicsInternals::State(*bs.solids[i]).childIndex = static_cast<int>(i);
  // Three cases: no solids use the empty shape, one solid without an explicit centre lends its own
  // shape, and the rest get a compound. An explicit centre forces a compound even for one solid,
  // because the shape then sits off the body's origin.
  if (bs.solids.empty()) {
    bs.offset = btTransform(btQuaternion::getIdentity(), ToBullet(explicitCenter.value_or(glm::vec3(0.0f))));
  } else if (bs.solids.size() == 1 && !explicitCenter) {
    // One collider: its own frame is the body's, no compound needed.
    const ColliderState& cs = PhysicsInternals::State(*bs.solids[0]);
    bs.offset = cs.local;
    shape = cs.shape.get();
  } else {
    glm::vec3 center(0.0f);
    if (explicitCenter) {
      center = *explicitCenter;
    } else {
      float total = 0;
      for (Collider* c : bs.solids) {
        const ColliderState& cs = PhysicsInternals::State(*c);
        // The centre is the volume-weighted mean of the solids' origins: volumes 1 at x = 0 and 3
        // at x = 4 give x = 3, so the children end up at -3 and +1. The small minimum keeps a set
        // of zero-volume shapes from dividing by zero.
        const float volume = std::max(PhysicsInternals::Volume(*c, cs.builtScale), 1e-9f);
        center += volume * ToGlm(cs.local.getOrigin());
        total += volume;
      }
      center /= total;
    }
    bs.offset = btTransform(btQuaternion::getIdentity(), ToBullet(center));
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bs.solids.size()));
    const btTransform toCenter = bs.offset.inverse();
    for (Collider* c : bs.solids) {
      const ColliderState& cs = PhysicsInternals::State(*c);
      compound->addChildShape(toCenter * cs.local, cs.shape.get());
    }
    shape = compound.get();
  }
  // The body takes the new shape first; the next line frees the old compound, which it may have
  // been using.
  rb.setCollisionShape(shape);
  bs.compound = std::move(compound);
  bs.owner.empty = bs.solids.empty();

  // Since the pivot is unchanged, the object stays put on screen while the Bullet origin shifts to
  // the new centre.
  const btTransform world = pivot * bs.offset;
  rb.setWorldTransform(world);
  rb.setInterpolationWorldTransform(world);
  // For example, turning at 2 rad/s about z while the centre shifts 0.5 m along x adds 1 m/s along
  // y.
  if (!b.isKinematic()) {
    // The material keeps its motion: the new centre moves with the old one's velocity field.
    rb.setLinearVelocity(rb.getLinearVelocity() +
                         rb.getAngularVelocity().cross(world.getOrigin() - oldCenter));
  }
  // The order matters: inertia is computed from the shape set above, Bullet sorts a body into its
  // moving set by its flags when it is added, and the parts are placed from the final pose and
  // offset.
  ApplyBodyProperties(b);
  AddBodyToWorld(b);
  PlaceParts(b);
}

void PhysicsWorld::ApplyBodyProperties(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  btRigidBody& rb = *bs.body;
  const bool kinematic = b.isKinematic();
  // Read before setMassProps, so that writing these flags back also clears the static mark it
  // leaves at zero mass.
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps(0) marks the body static; a kinematic body must stay in the moving set.
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    rb.getCollisionShape()->calculateLocalInertia(b.mass(), inertia);
    rb.setCollisionFlags(flags);
    rb.setMassProps(b.mass(), inertia);
  }
  rb.updateInertiaTensor();
  // Comes after the mass, because Bullet stores gravity as a force scaled by it. The flag stops
  // the world from putting its own gravity on a body that should have none.
  if (!kinematic && b.useGravity()) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBullet(gravity_));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  const float dt = Time::fixedDeltaTime();
  rb.setDamping(DragToDamping(b.drag(), dt), DragToDamping(b.angularDrag(), dt));
  const RigidbodyConstraints k = b.constraints();
  // A factor of 0 cancels forces and impulses along that world axis, and 1 lets them through.
  auto free = [&](RigidbodyConstraints flag) { return HasFlag(k, flag) ? btScalar(0) : btScalar(1); };
  rb.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                               free(RigidbodyConstraints::FreezePositionY),
                               free(RigidbodyConstraints::FreezePositionZ)));
  rb.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                free(RigidbodyConstraints::FreezeRotationY),
                                free(RigidbodyConstraints::FreezeRotationZ)));
  rb.setFriction(kFriction);
  rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (kinematic || !b.sleepingAllowed()) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
    rb.forceActivationState(ACTIVE_TAG);
  }
  bs.owner.dynamic = !kinematic;
  // Wakes a body whose properties change in place. During a rebuild the body is out of the world
  // at this point, so this is skipped.
  if (bs.inWorld && !kinematic) rb.activate();
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  if (bs.inWorld) return;
  // The group joins the layers of all solids and the mask joins their matrix rows: solids on
  // layers 2 and 5 get row 2 or-ed with row 5. Without solids both are 0.
  int group = 0;
  for (Collider* c : bs.solids) group |= LayerMask::Bit(PhysicsInternals::State(*c).layer);
  world_->addRigidBody(bs.body.get(), group, MaskOfLayers(group));
  bs.inWorld = true;
}

void PhysicsWorld::UpdateFilter(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  // A body that is out of the world needs nothing, as AddBodyToWorld works out both values afresh.
  if (!bs.inWorld) return;
  int group = 0;
  for (Collider* c : bs.solids) group |= LayerMask::Bit(PhysicsInternals::State(*c).layer);
  const int mask = MaskOfLayers(group);
  btBroadphaseProxy* proxy = bs.body->getBroadphaseHandle();
  if (!proxy || (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask)) return;
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = mask;
  world_->refreshBroadphaseProxy(bs.body.get());
}

void PhysicsWorld::PlaceParts(Rigidbody& b) {
  BodyState& bs = PhysicsInternals::State(b);
  if (bs.parts.empty()) return;
  // Parts have no link to the body inside Bullet, so this must run after each change of its pose
  // or offset, or they would stay behind.
  const btTransform pivot = bs.body->getWorldTransform() * bs.offset.inverse();
  for (Collider* c : bs.parts) {
    ColliderState& cs = PhysicsInternals::State(*c);
    if (!cs.objectInWorld) continue;
    cs.object->setWorldTransform(pivot * cs.local);
    world_->updateSingleAabb(cs.object.get());
  }
}

// Call after the sync has written the body's transform, so SyncColliders does not take that motion
// for an edit of the colliders. Local moves must be taken in before this, or they go unnoticed;
// SyncTransforms therefore runs SyncColliders ahead of SyncBodies.
void PhysicsWorld::MarkAttachedSeen(Rigidbody& b) {
  const BodyState& bs = PhysicsInternals::State(b);
  for (Collider* c : bs.solids) PhysicsInternals::State(*c).seenVersion = c->transform().version();
  for (Collider* c : bs.parts) PhysicsInternals::State(*c).seenVersion = c->transform().version();
}

}  // namespace engine
