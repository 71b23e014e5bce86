/*
 * Publishes the holder of the in-house slots and opens their container after a delay.
 */
#include "game/inhouse/InHouseAdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"

namespace game {

using Slot = engine::InstanceSlot<InHouseAdsController>;

InHouseAdsController* InHouseAdsController::Instance() { return Slot::GetOrFind(); }

void InHouseAdsController::Awake() { Slot::ClaimFirst(this); }

void InHouseAdsController::Start() { StartCoroutine(OpenContainer()); }

engine::Coroutine InHouseAdsController::OpenContainer() {
  // Real time, so the container opens even while the time scale is 0.
  co_await engine::WaitForSecondsRealtime{showDelay};
  if (InHouse) InHouse->SetActive(true);
}

}  // namespace game
