/*
 * Maps a hit collider to its damage handler by searching upwards from the collider's object.
 */
#include "kit/character/DamageTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "kit/character/Health.h"

namespace kit {

Health* HealthOf(engine::Collider* collider) {
  return collider ? collider->gameObject().GetComponentInParent<Health>() : nullptr;
}

ShotReceiver* ShotReceiverOf(engine::Collider* collider) {
  ShotReceiver* receiver = collider ? collider->gameObject().GetComponentInParent<ShotReceiver>() : nullptr;
  // A disabled receiver gives null, so ShooterManager::Fire goes on to look for health.
  return receiver && receiver->isActiveAndEnabled() ? receiver : nullptr;
}

}  // namespace kit
