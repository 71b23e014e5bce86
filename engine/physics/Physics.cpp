/*
 * Turns gameplay queries into Bullet tests and Bullet's hits back into engine results, and
 * forwards settings to the current world. Ray and sphere casts share one path: MakeRay checks and
 * limits the input, MakeFilter settles layers and triggers, a callback gathers hits during the
 * Bullet call, and ToHit converts them. The overlap test uses the same filter but returns
 * colliders directly. Nothing is stored here: each call looks up PhysicsWorld::Current() again, so
 * settings made without a world are dropped.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"

namespace engine::Physics {
namespace {

using bullet::ToBullet;
using bullet::ToGlm;

struct Ray {
  btVector3 from;
  btVector3 to;
  // Distance between from and to after limiting; it turns Bullet's hit fractions back into
  // distances.
  float length;
};

// A usable ray, or nothing for a zero direction, a non-positive or NaN length.
std::optional<Ray> MakeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
  if (!(len > 0) || !(maxDistance > 0)) return std::nullopt;
  // The default maxDistance is infinite, and an infinite end point would be useless to Bullet.
  // Direction (0, 0, 2) with that default becomes (0, 0, 1) over 10000 units.
  const float distance = std::min(maxDistance, kMaxQueryDistance);
  const glm::vec3 dir = direction / len;
  return Ray{ToBullet(origin), ToBullet(origin + dir * distance), distance};
}

detail::QueryFilter MakeFilter(const PhysicsWorld& world, int layerMask, QueryTriggerInteraction triggers) {
  detail::QueryFilter f;
  f.layerMask = layerMask;
  // An explicit Collide wins over the world's setting, which is read only for UseGlobal; any other
  // value leaves triggers out.
  f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                  (triggers == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers());
  return f;
}

RaycastHit ToHit(const detail::QueryHit& h, float length) {
  RaycastHit hit;
  hit.point = ToGlm(h.point);
  // A zero normal is passed on as it is, since normalizing it would divide by zero.
  hit.normal = ToGlm(h.normal.length2() > 0 ? h.normal.normalized() : h.normal);
  // The length must be the one the ray was built with: fraction 0.25 on a ray limited to 40 is a
  // distance of 10.
  hit.distance = h.fraction * length;
  hit.collider = h.collider;
  hit.rigidbody = h.collider ? h.collider->attachedRigidbody() : nullptr;
  return hit;
}

}  // namespace

glm::vec3 gravity() {
  const PhysicsWorld* w = PhysicsWorld::Current();
  // Without a world this default is returned even after a call to SetGravity, which had nowhere to
  // store its value.
  return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void SetGravity(const glm::vec3& g) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

bool queriesHitTriggers() {
  const PhysicsWorld* w = PhysicsWorld::Current();
  // True when there is no world; GetIgnoreLayerCollision answers false in that case.
  return !w || w->queriesHitTriggers();
}

void SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetQueriesHitTriggers(hit);
}

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
  const PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  // This test has to come before MakeFilter, which dereferences the world.
  if (!w || !ray) return std::nullopt;
  detail::ClosestRayCallback cb(ray->from, ray->to, MakeFilter(*w, layerMask, triggers));
  detail::PhysicsInternals::Bullet(*w).rayTest(ray->from, ray->to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return ToHit(cb.hit, ray->length);
}

std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  PhysicsWorld* w = PhysicsWorld::Current();
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!w || !ray) return out;
  detail::AllRayCallback cb(ray->from, ray->to, MakeFilter(*w, layerMask, triggers));
  detail::PhysicsInternals::Bullet(*w).rayTest(ray->from, ray->to, cb);
  for (const detail::QueryHit& h : cb.hits) out.push_back(ToHit(h, ray->length));
  // Bullet reports hits in the order it visits objects, not by distance. Hits at equal distance
  // end up in no particular order.
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                     float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!w || !ray || !(radius > 0)) return std::nullopt;
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ray->from);
  // The sweep moves the sphere's centre from one end of the ray to the other, so the hit fraction
  // measures the centre's travel. A sphere of radius 0.5 sent straight at a wall 10 away reports
  // about 9.5, while the hit point lies on the wall.
  const btTransform to(btQuaternion::getIdentity(), ray->to);
  detail::ClosestSweepCallback cb(MakeFilter(*w, layerMask, triggers));
  detail::PhysicsInternals::Bullet(*w).convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return ToHit(cb.hit, ray->length);
}

std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius, int layerMask,
                                     QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || !(radius > 0)) return {};
  btSphereShape sphere(radius);
  // The probe lives on the stack for this one test and is never added to the world, so it leaves
  // nothing behind to remove.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
  detail::OverlapCallback cb(&probe, MakeFilter(*w, layerMask, triggers));
  detail::PhysicsInternals::Bullet(*w).contactTest(&probe, cb);
  // Colliders come in the order the callback found them, not sorted by distance.
  return cb.found;
}

}  // namespace engine::Physics
