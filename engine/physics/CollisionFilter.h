#pragma once
// Internal to engine/physics.
// Which pairs of Bullet objects the broadphase lets through. Beyond the layer matrix (carried in
// each proxy's group and mask), pairs that could never report or push anything are dropped here:
// two parts of one body, two objects without a dynamic body or trigger between them, and bodies
// that have no solid collider at all.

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

}  // namespace engine
