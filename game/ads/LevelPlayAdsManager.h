#pragma once
// Network B's adapter: interstitials and rewarded videos on the facade's request, the banner when
// both network A banners failed (falling back to the in-house banner), and revenue for every
// impression. Without an application key it loads nothing, reports nothing ready, shows nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace kit::ads {
struct ImpressionData;
class MediationSim;
}  // namespace kit::ads

namespace game {

struct AdsConfigAndroid;

class LevelPlayAdsManager : public engine::Behaviour {
 public:
  // First one wins; read directly.
  static LevelPlayAdsManager* Instance();

  bool ShowDebug = false;  // scene setting
  std::function<void(bool)> rewardCallback;
  std::shared_ptr<AdsConfigAndroid> ads;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  void LoadInterstitial();
  void LoadRewarded();
  bool isInterstitialLoaded() const;
  bool isRewardedLoaded() const;
  void ShowInterstitialAd();
  void ShowRewardedAd(std::function<void(bool)> callback);
  void ShowBanner();
  void HideBanner();
  int GetBannerPos() const;
  void LoadDebugger();
  void Logger(std::string_view str) const;

  static void AdUnitRevenueCallBack(std::string_view adimpression, const kit::ads::ImpressionData* data);
  static void AllAdsImpression(const kit::ads::ImpressionData* data);
  void ImpressionSuccessEvent(const kit::ads::ImpressionData* impressionData);
  // How many handlers are registered on the network now (each event once, or none).
  std::size_t handlersRegistered() const { return handlers_.size(); }

 private:
  bool HasKey() const;
  void RegisterHandlers();
  engine::Coroutine BannerFailure();

  std::vector<engine::Subscription> handlers_;
};

}  // namespace game
