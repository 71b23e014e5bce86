/*
 * Passes the test panel's button presses to the ads facade and switches native mode by toggling an
 * object. The label is written once in Start, so later changes to CanShowAppOpen don't show on it.
 */
#include "game/ads/TestAdsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleAdsManager.h"

namespace game {

void TestAdsScript::Start() {
  const GoogleAdsManager* admob = GoogleAdsManager::Instance();
  const bool canShow = admob && admob->CanShowAppOpen;
  if (debugText) debugText->text = std::string("CanShowAppOpen: ") + (canShow ? "True" : "False");
}

void TestAdsScript::ShowAds() {
  if (AdsManager* facade = AdsManager::Instance()) facade->ShowAds();
}

void TestAdsScript::ShowCollapsibleBanner() {
  if (AdsManager* facade = AdsManager::Instance()) facade->ShowCollapsibleBanner();
}

void TestAdsScript::ShowRewardedAds() {
  if (AdsManager* facade = AdsManager::Instance())
    facade->ShowRewardedAds([] { engine::Log::Info("Reward Granted"); });
}

void TestAdsScript::NativeState() {
  if (!NativeAdsController) return;
  // Read before the toggle, so the colours below show the new state: an active object is switched
  // off and the button turns red, an inactive one comes on and it turns green.
  const bool active = NativeAdsController->activeSelf();
  NativeAdsController->SetActive(!active);
  if (NativeButton) NativeButton->color = active ? glm::vec4{1, 0, 0, 1} : glm::vec4{0, 1, 0, 1};
}

}  // namespace game
