/*
 * Fills the splash with the product name and icon when enabled and asks the ad managers to hide
 * their banners; disabling it requests a banner again through AdsManager. Each manager is optional
 * and skipped when absent.
 */
#include "game/inhouse/InHouseAppOpen.h"

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/Application.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleAdsManager.h"
#include "game/ads/LevelPlayAdsManager.h"
#include "game/ads/NativeAdsManager.h"

namespace game {

void InHouseAppOpen::OnEnable() {
  if (AppName) AppName->text = std::string(engine::Application::productName());
  if (AppIcon) AppIcon->texture = engine::Resources::LoadAsset<engine::Texture2D>("Icon");
  // Start time 0 replays the entrance from the beginning at each opening.
  if (anim) anim->Play("Start", -1, 0.0f);
  if (NativeAdsManager* gates = NativeAdsManager::Instance()) gates->CanShowBanner = false;
  if (GoogleAdsManager* admob = GoogleAdsManager::Instance()) admob->HideBanner();
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
}

void InHouseAppOpen::OnDisable() {
  // Set before ShowBanner, so the request finds the flag already raised.
  if (NativeAdsManager* gates = NativeAdsManager::Instance()) gates->CanShowBanner = true;
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

}  // namespace game
