/*
 * Swaps the banner for the native box while enabled and swaps back when disabled. Both methods set
 * the gates before calling the facade, because banner and native requests check them first.
 */
#include "game/ads/NativeAdsController.h"

#include "game/ads/AdsManager.h"
#include "game/ads/GoogleAdsManager.h"
#include "game/ads/LevelPlayAdsManager.h"
#include "game/ads/NativeAdsManager.h"

namespace game {

void NativeAdsController::OnEnable() {
  if (NativeAdsManager* gates = NativeAdsManager::Instance()) {
    gates->CanShowBanner = false;
    gates->CanShowNative = true;
  }
  if (GoogleAdsManager* admob = GoogleAdsManager::Instance()) admob->HideBanner();
  // Either network may own the current banner, so both are told to hide theirs.
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
  if (AdsManager* facade = AdsManager::Instance()) facade->ShowNativeAd();
}

void NativeAdsController::OnDisable() {
  if (NativeAdsManager* gates = NativeAdsManager::Instance()) {
    gates->CanShowBanner = true;
    gates->CanShowNative = false;
  }
  // Needs the banner gate reopened above, or the request would be turned away.
  if (AdsManager* facade = AdsManager::Instance()) facade->ShowBanner();
  if (GoogleAdsManager* admob = GoogleAdsManager::Instance()) admob->HideNativeBanner();
}

}  // namespace game
