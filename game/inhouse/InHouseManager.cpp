/*
 * Opens and closes one promotion window, first asking the shared holder whether cross-promotion is
 * off; without a holder the window opens.
 */
#include "game/inhouse/InHouseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/inhouse/InHouseAdsController.h"

namespace game {

void InHouseManager::ShowAd() {
  const InHouseAdsController* holder = InHouseAdsController::Instance();
  if (holder && holder->CrossPromoDisabled()) {
    engine::Log::Info("pelda => No CP Ads Show");
    return;
  }
  if (PromoWindow) PromoWindow->SetActive(true);
}

void InHouseManager::HideInhouseAd() {
  if (PromoWindow) PromoWindow->SetActive(false);
}

// False as well when a parent of the window is inactive.
bool InHouseManager::shown() const { return PromoWindow && PromoWindow->activeInHierarchy(); }

}  // namespace game
