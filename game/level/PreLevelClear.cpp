/*
 * Waits, then activates the finishStage held by GameManager, which the manager's own clear
 * sequence activates too.
 */
#include "game/level/PreLevelClear.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "game/level/GameManager.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<PreLevelClear>;
}

PreLevelClear* PreLevelClear::Instance() { return Slot::Get(); }

void PreLevelClear::Start() {
  Slot::ClaimLast(this);
  StartCoroutine(ShowStage());
}

engine::Coroutine PreLevelClear::ShowStage() {
  co_await engine::WaitForSeconds{5};
  // Looked up after the wait, so it is the manager current at that moment.
  GameManager* gm = GameManager::Instance();
  if (gm && gm->finishStage) gm->finishStage->SetActive(true);
}

}  // namespace game
