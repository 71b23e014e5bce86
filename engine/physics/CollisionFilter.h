#pragma once
// Internal to engine/physics.
// Which pairs of Bullet objects the broadphase lets through. Beyond the layer matrix (carried in
// each proxy's group and mask), pairs that could never report or push anything are dropped here:
// two parts of one body, a static collider against a kinematic body or another static one, and
// bodies that have no solid collider at all. Two kinematic bodies pass: their contacts are
// reported (without a push), so kinematic traffic notices what it drives into.

#include <btBulletCollisionCommon.h>

namespace engine {

class CollisionFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  // Installs Bullet's global hooks: the compound child test, which applies the layer matrix to
  // single colliders inside a body (a body's proxy carries the union of its colliders' layers),
  // and the inner-edge fix for triangle meshes (objects flagged CF_CUSTOM_MATERIAL_CALLBACK).
  static void InstallGlobalHooks();
};

// Bullet's dispatcher, with one exception to its contact response: a kinematic body that gives way
// (Rigidbody::givesWayTo) and a dynamic body heavy enough to make it touch without pushing.
class ContactDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace engine
