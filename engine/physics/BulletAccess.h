#pragma once
// Direct Bullet access for engine/ and kit/ code (vehicles on btRaycastVehicle, custom actions and
// constraints). Game code never includes this: it only sees the components.
//
// A kit vehicle: take DynamicsWorld(world) and BodyOf(chassis), build a btRaycastVehicle with a
// VehicleRaycaster, set its coordinate system to (0, 1, 2) (X right, Y up, Z forward), addAction
// it, and feed engine force, steering and brakes from a step listener (PhysicsWorld::
// AddStepListener); remove the action in the component's OnDisable. Wheel connection points are in
// the chassis body's frame, which sits at Rigidbody::centerOfMass() from the object's pivot.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

namespace bullet {

btDiscreteDynamicsWorld& DynamicsWorld(PhysicsWorld& world);
// The Bullet body of a rigidbody. It lives as long as the component; while the component is
// disabled it is out of the world. Its frame is the centre of mass, not the object's pivot.
btRigidBody& BodyOf(Rigidbody& body);
// The collider behind a Bullet hit; childIndex is the compound child (LocalShapeInfo's
// m_triangleIndex for ray and sweep results, the manifold point's m_index0/1 for contacts).
Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);

// Wheel rays: solid colliders in the mask only (a car keeps its wheels on the road inside a
// checkpoint trigger) and never the chassis itself. castRay returns the hit Bullet object, which
// btRaycastVehicle only reads as "hit or not".
class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(PhysicsWorld& world, Rigidbody& chassis, int layerMask = LayerMask::kDefaultRaycastLayers);
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
  // The collider the last ray hit (null after a miss).
  Collider* lastHit() const { return lastHit_; }

 private:
  PhysicsWorld* world_;
  Ref<Rigidbody> chassis_;
  int layerMask_;
  Collider* lastHit_ = nullptr;
};

}  // namespace bullet
}  // namespace engine
