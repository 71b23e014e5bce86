#pragma once
// Internal to engine/physics.
// Bullet result callbacks behind the world's queries: they apply the layer mask and the trigger
// choice to single colliders (a body's proxy only knows the union of its colliders' layers).

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/RaycastHit.h"

namespace engine::detail {

struct QueryFilter {
  int layerMask = LayerMask::kDefaultRaycastLayers;
  bool hitTriggers = true;
  // Objects of this body are skipped (a vehicle's wheels must not see their own chassis).
  const Rigidbody* ignoreBody = nullptr;

  bool PassesProxy(const btBroadphaseProxy* proxy) const {
    const PhysicsOwner* owner =
        PhysicsInternals::OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!owner || owner->empty) return false;
    if ((proxy->m_collisionFilterGroup & layerMask) == 0) return false;
    if (owner->trigger && !hitTriggers) return false;
    return !ignoreBody || owner->body != ignoreBody;
  }
  bool Accepts(const Collider* c) const {
    return c && LayerMask::Contains(layerMask, PhysicsInternals::State(*c).layer) &&
           (hitTriggers || !c->isTrigger());
  }
};

// A hit as the queries report it, before the distance is scaled to the query's length.
struct QueryHit {
  btScalar fraction = 1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  Collider* collider = nullptr;
};

inline int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

// Bullet's default ray test against convex shapes (the sub-simplex cast) can miss the surface by
// a centimetre or more on long boxes such as roads; the GJK cast lands within micrometres.
constexpr unsigned kPreciseRays = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Nearest accepted ray hit.
struct ClosestRayCallback : btCollisionWorld::RayResultCallback {
  ClosestRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : from_(from), to_(to), filter(f) {
    m_flags = kPreciseRays;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.PassesProxy(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = PhysicsInternals::ColliderAt(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
    if (!filter.Accepts(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit.fraction = r.m_hitFraction;
    hit.collider = c;
    hit.normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.point = from_.lerp(to_, r.m_hitFraction);
    return r.m_hitFraction;
  }
  btVector3 from_, to_;
  QueryFilter filter;
  QueryHit hit;
};

// Every accepted ray hit, the nearest one per collider (a ray crosses a mesh more than once).
struct AllRayCallback : btCollisionWorld::RayResultCallback {
  AllRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : from_(from), to_(to), filter(f) {
    m_flags = kPreciseRays;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.PassesProxy(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = PhysicsInternals::ColliderAt(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
    if (!filter.Accepts(c)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    QueryHit h;
    h.fraction = r.m_hitFraction;
    h.collider = c;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.point = from_.lerp(to_, r.m_hitFraction);
    for (QueryHit& known : hits) {
      if (known.collider == c) {
        if (h.fraction < known.fraction) known = h;
        return m_closestHitFraction;
      }
    }
    hits.push_back(h);
    return m_closestHitFraction;
  }
  btVector3 from_, to_;
  QueryFilter filter;
  std::vector<QueryHit> hits;
};

// Nearest accepted hit of a swept shape. Shapes it overlaps at the start are passed by, as rays
// pass by the collider they start in (Bullet reports them at distance 0).
struct ClosestSweepCallback : btCollisionWorld::ConvexResultCallback {
  explicit ClosestSweepCallback(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.PassesProxy(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = PhysicsInternals::ColliderAt(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
    if (!filter.Accepts(c) || r.m_hitFraction <= 0 || r.m_hitFraction > m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit.fraction = r.m_hitFraction;
    hit.collider = c;
    hit.normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.point = r.m_hitPointLocal;  // Bullet reports sweep hit points in world space
    return r.m_hitFraction;
  }
  QueryFilter filter;
  QueryHit hit;
};

// Colliders whose shapes overlap a probe object.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* probe, const QueryFilter& f) : probe_(probe), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.PassesProxy(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    const bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = PhysicsInternals::ColliderAt(other, probeFirst ? index1 : index0);
    if (!filter.Accepts(c)) return 0;
    for (Collider* known : found) {
      if (known == c) return 0;
    }
    found.push_back(c);
    return 0;
  }
  const btCollisionObject* probe_;
  QueryFilter filter;
  std::vector<Collider*> found;
};

}  // namespace engine::detail
