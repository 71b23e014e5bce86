/*
 * Leads from the engine's physics components to the Bullet objects behind them, and casts wheel
 * rays for Bullet's vehicle through the same route.
 */
#include "engine/physics/BulletAccess.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"

namespace engine::bullet {

btDiscreteDynamicsWorld& DynamicsWorld(PhysicsWorld& world) {
  return detail::PhysicsInternals::Bullet(world);
}

btRigidBody& BodyOf(Rigidbody& body) { return *detail::PhysicsInternals::State(body).body; }

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  return detail::PhysicsInternals::ColliderAt(object, childIndex);
}

// The world is kept as a plain pointer and must outlive the raycaster.
VehicleRaycaster::VehicleRaycaster(PhysicsWorld& world, Rigidbody& chassis, int layerMask)
    : world_(&world), chassis_(&chassis), layerMask_(layerMask) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  detail::QueryFilter filter;
  filter.layerMask = layerMask_;
  filter.hitTriggers = false;
  filter.ignoreBody = chassis_.get();
  detail::ClosestRayCallback cb(from, to, filter);
  DynamicsWorld(*world_).rayTest(from, to, cb);
  // Stored before the miss test, so a miss replaces the previous hit instead of leaving it
  // standing.
  lastHit_ = cb.hit.collider;
  if (!cb.hasHit()) return nullptr;
  result.m_hitPointInWorld = cb.hit.point;
  // A zero-length normal cannot be normalised, so straight up stands in for it.
  result.m_hitNormalInWorld = cb.hit.normal.length2() > 0 ? cb.hit.normal.normalized() : btVector3(0, 1, 0);
  result.m_distFraction = cb.hit.fraction;
  return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

}  // namespace engine::bullet
