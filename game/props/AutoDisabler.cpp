/*
 * Runs its countdown from OnEnable rather than Start, so the wait begins again with every
 * activation.
 */
#include "game/props/AutoDisabler.h"

#include "engine/core/GameObject.h"

namespace game {

void AutoDisabler::OnEnable() { StartCoroutine(SwitchOff()); }

engine::Coroutine AutoDisabler::SwitchOff() {
  co_await engine::WaitForSeconds{delayTime};
  gameObject().SetActive(false);
}

}  // namespace game
