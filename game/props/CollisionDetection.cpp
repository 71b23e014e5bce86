/*
 * Hands a vehicle's trigger entry to a damage callback bound from outside.
 */
#include "game/props/CollisionDetection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void CollisionDetection::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Vehicle")) return;
  // Calling an empty std::function throws, so an unbound volume stops here, warning once.
  if (!takeVehicleDamage) {
    if (!warned_)
      engine::Log::Warning("CollisionDetection: no way to damage vehicles on " + gameObject().name());
    warned_ = true;
    return;
  }
  takeVehicleDamage(other.gameObject(), damage);
}

}  // namespace game
