#pragma once
// Network A's adapter: initialisation, the main banner's fallback chain (first unit, second unit,
// network B, in-house), the collapsible banner, the native box, interstitials, rewarded ads,
// rewarded interstitials and the app-open ad, with revenue reports for every paid impression.
// A full-screen ad being shown is kept until its show has ended, so events that arrive after a
// reload still reach it.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "kit/ads_sdk/AdTypes.h"
#include "kit/ads_sdk/MobileAdsSim.h"

namespace kit::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class AppOpenAd;
class FullScreenAd;
class MobileAdsSim;
}  // namespace kit::ads

namespace game {

struct AdsConfigAndroid;

class GoogleAdsManager : public engine::Behaviour {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // First one wins; an empty slot is filled from the scene.
  static GoogleAdsManager* Instance();

  bool DebugMode = false;  // scene setting
  bool CanShowAppOpen = true;
  std::function<void(bool)> rewardCallback;
  std::shared_ptr<AdsConfigAndroid> ads;
  std::shared_ptr<kit::ads::BannerView> bannerView;
  std::shared_ptr<kit::ads::BannerView> bannercollapsible;
  std::shared_ptr<kit::ads::BannerView> nativeBanner;
  std::shared_ptr<kit::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<kit::ads::RewardedAd> rewardedAd;
  bool RewardedLoaded = false;
  std::shared_ptr<kit::ads::RewardedInterstitialAd> rewardedInterstitialAd;
  bool RewardedInterstitialLoaded = false;
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
  std::chrono::system_clock::time_point appOpenExpireTime{};
  std::shared_ptr<kit::ads::AppOpenAd> appOpenAd;
  // The local clock the app-open expiry is judged by; empty reads the engine's wall clock.
  Clock clock;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeAdmob(bool state);
  void Init(bool state);
  void InitializeAppOpen();

  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RequestBanner();
  void RequestSecondBanner();
  void ShowCollapsibleBanner();
  void HideCollapsibleBanner();
  void DestroyCollapsibleBanner();
  void RequestCollapsibleBanner();
  void ShowNativeBanner();
  void HideNativeBanner();
  void DestroyNativeBanner();
  void RequestNativeBanner();
  void RequestSecondNativeBanner();
  bool NativeStatus() const;

  void LoadInterstitialAd();
  void ShowInterstitialAd();
  bool isInterstitialLoaded() const;
  void LoadRewardedAd();
  void ShowRewardedAd(const std::function<void(bool)>& callback);
  bool isRewardedLoaded() const;
  void LoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd(const std::function<void(bool)>& callback);
  bool isRewardedInterLoaded() const;
  bool IsAppOpenAdAvailable() const;
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void DestroyAppOpenAd();

  static kit::ads::AdRequest CreateAdRequest();
  void ClearMemory();
  static void AdUnitRevenueCallBack(std::string_view adimpression, const kit::ads::AdValue* value);
  static void AllAdsImpression(const kit::ads::AdValue* value);
  void Print(std::string_view str) const;

 private:
  enum class BannerSlot { Main, Collapsible, Native };
  struct BannerRequest;
  std::chrono::system_clock::time_point Now() const;
  bool LowMemory() const;
  std::string UnitFor(kit::ads::AdFormat format) const;
  BannerRequest MainBannerRequest(bool second) const;
  void Request(const BannerRequest& request);
  void HideBannerInHouse() const;
  void HideNativeInHouse() const;
  void WireInterstitial(const std::shared_ptr<kit::ads::InterstitialAd>& ad);
  void WireRewarded(const std::shared_ptr<kit::ads::FullScreenAd>& ad, bool interstitial);
  void WireAppOpen(const std::shared_ptr<kit::ads::AppOpenAd>& ad);
  void KeepWhileShown(const std::shared_ptr<kit::ads::FullScreenAd>& ad);
  engine::Coroutine BannerFailure();
  engine::Coroutine CollapsibleFailure();
  engine::Coroutine NativeFailure();

  // The last ads whose show started, with the result callback each show was given.
  std::vector<std::shared_ptr<kit::ads::FullScreenAd>> onScreen_;
  std::map<const kit::ads::FullScreenAd*, std::function<void(bool)>> showCallbacks_;
  engine::Subscription appState_;
};

}  // namespace game
