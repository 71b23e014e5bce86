/*
 * Looks up the analytics, gate and in-house singletons afresh on each call, so callers need no
 * null checks of their own.
 */
#include "game/ads/AdLayer.h"

#include "game/ads/NativeAdsManager.h"
#include "game/promo/LabAnalytics.h"

namespace game::adlayer {

void Event(std::string_view name) {
  if (LabAnalytics* analytics = LabAnalytics::Instance()) analytics->LogEvent(name);
}

bool BannerGateOpen() {
  // Without a manager the gate counts as open; only an existing one whose flag is false closes it.
  const NativeAdsManager* gates = NativeAdsManager::Instance();
  return !gates || gates->CanShowBanner;
}

bool NativeGateOpen() {
  const NativeAdsManager* gates = NativeAdsManager::Instance();
  return !gates || gates->CanShowNative;
}

InHouseManager* Find(InHouseSlot slot) {
  InHouseAdsController* holder = InHouseAdsController::Instance();
  // The member pointer selects which Ref of the controller to read, so one lookup serves every
  // slot.
  return holder ? (holder->*slot).get() : nullptr;
}

void ShowInHouse(InHouseSlot slot) {
  if (InHouseManager* view = Find(slot)) view->ShowAd();
}

void HideInHouse(InHouseSlot slot) {
  if (InHouseManager* view = Find(slot)) view->HideInhouseAd();
}

}  // namespace game::adlayer
