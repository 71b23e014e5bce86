#include "engine/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using detail::PhysicsInternals;
using detail::PhysicsOwner;

bool LayersCollide(int groupA, int maskA, int groupB, int maskB) {
  return (groupA & maskB) != 0 && (groupB & maskA) != 0;
}

// Child shapes carry their collider in the user pointer; shapes of others (queries) carry none.
bool ChildShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb) return true;
  const detail::ColliderState& sa = PhysicsInternals::State(*ca);
  const detail::ColliderState& sb = PhysicsInternals::State(*cb);
  if (!sa.world) return true;
  return !sa.world->GetIgnoreLayerCollision(sa.layer, sb.layer);
}

// Contacts on a triangle's inner edge get the face normal, so a box sliding over a flat mesh
// floor does not trip on the seams between triangles. Bullet puts the mesh second.
bool AdjustMeshEdgeContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int partId1, int index1) {
  btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  return false;
}

}  // namespace

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if (!LayersCollide(proxy0->m_collisionFilterGroup, proxy0->m_collisionFilterMask,
                     proxy1->m_collisionFilterGroup, proxy1->m_collisionFilterMask))
    return false;
  const PhysicsOwner* a =
      PhysicsInternals::OwnerOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const PhysicsOwner* b =
      PhysicsInternals::OwnerOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b) return true;
  if (a->empty || b->empty) return false;
  if (!a->body && !b->body) return false;
  if (a->body && a->body == b->body) return false;
  // A static collider and a kinematic body never need a contact: neither moves the other. Two
  // kinematic bodies (traffic against traffic, a car against a walking person) do: Bullet computes
  // their contact without a response, so both hear of it and decide what it means.
  if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic && (!a->body || !b->body)) return false;
  return true;
}

namespace {
bool GivesWay(const PhysicsOwner* yielding, const PhysicsOwner* other) {
  const Rigidbody* k = yielding ? yielding->body : nullptr;
  const Rigidbody* d = other ? other->body : nullptr;
  return k && d && !yielding->dynamic && other->dynamic && k->givesWayTo() > 0 &&
         d->mass() >= k->givesWayTo();
}
}  // namespace

bool ContactDispatcher::needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) {
  if (!btCollisionDispatcher::needsResponse(body0, body1)) return false;
  const PhysicsOwner* a = PhysicsInternals::OwnerOf(body0);
  const PhysicsOwner* b = PhysicsInternals::OwnerOf(body1);
  return !GivesWay(a, b) && !GivesWay(b, a);
}

void CollisionFilter::InstallGlobalHooks() {
  gCompoundChildShapePairCallback = &ChildShapesMayCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
  gContactAddedCallback = &AdjustMeshEdgeContact;
}

}  // namespace engine
