/*
 * Forwards each ad request to the AdsManager instance found at call time; with no manager, the
 * reward callback is dropped without running.
 */
#include "game/menus/MenuAds.h"

#include <utility>

#include "game/ads/AdsManager.h"

namespace game {

void RequestInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
}

void RequestRewarded(std::function<void()> reward) {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAds(std::move(reward));
}

bool RewardedReady() {
  const AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsRewardedReady();
}

}  // namespace game
