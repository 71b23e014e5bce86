#include "game/player/ExitDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "kit/character/Health.h"

namespace game {

void ExitDamageBase::Start() {
  if (playerController) return;  // the scene gave it (a seated player is not found by tag)
  if (engine::GameObject* player = engine::GameObject::FindWithTag(playerTag))
    playerController = player->GetComponent<kit::Health>();
}

void ExitDamageBase::Hurt(float amount) {
  // A seated player's first frame may not have come yet when the exit is asked for.
  if (!playerController) Start();
  if (playerController) playerController->TakeDamage(amount);
}

CarExitDamage* CarExitDamage::Instance() { return engine::InstanceSlot<CarExitDamage>::Get(); }
void CarExitDamage::Awake() { engine::InstanceSlot<CarExitDamage>::ClaimLast(this); }

BikeExitDamage* BikeExitDamage::Instance() { return engine::InstanceSlot<BikeExitDamage>::Get(); }
void BikeExitDamage::Awake() { engine::InstanceSlot<BikeExitDamage>::ClaimLast(this); }

}  // namespace game
