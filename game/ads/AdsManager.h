#pragma once
// The one door to advertising for the rest of the game: interstitials between screens, rewarded
// ads that pay, banners, the native box and the app-open ad. It lives on the run's long-lived ad
// object (content/ads/AdsObject.h places it), picks a network per request from the remote order
// strings, and falls back to the in-house views when no network has anything. Callers never talk
// to a network directly, and nothing here ever throws at them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GoogleAdsManager;
class LevelPlayAdsManager;

// Member order is the stored integer.
enum class BannerType { SmallBanner, LargeBanner, None };
enum class BannerPosition { Top, Bottom };
enum class BannerBehavior { HideBanner, DestroyBanner };
enum class NativeBehavior { HideNative, DestroyNative };
enum class Ram { None, RAM_1024, RAM_2048, RAM_3072 };

class AdsManager : public engine::Behaviour {
 public:
  // First one wins; an empty slot is filled from the scene.
  static AdsManager* Instance();

  // --- Scene settings. ---
  BannerType Banner = BannerType::None;
  BannerPosition bannerPosition = BannerPosition::Top;
  BannerType collapsibleBanner = BannerType::None;
  int collapsibleBannerPosition = 0;  // network A's position code: top
  int nativeAdsPosition = 4;          // bottom-left
  BannerBehavior BannerBehaviourOnHide = BannerBehavior::DestroyBanner;
  NativeBehavior NativeBehaviourOnHide = NativeBehavior::DestroyNative;
  // Picks the low-memory threshold; the names are older than the thresholds (RAM_1024 = 1500 MB).
  Ram Memory = Ram::RAM_1024;

  // --- State. ---
  engine::CoroutineHandle co;  // the reload sequence
  engine::Ref<GoogleAdsManager> googleAdsManager;
  engine::Ref<LevelPlayAdsManager> levelPlayAdsManager;
  int32_t deviceMem = 0;                  // MB
  int32_t deviceMemNeeded = 0;            // MB
  bool Disable = false;                   // remote kill switch: every show is a silent no-op
  bool DisableCPAds = false;              // remote switch for cross-promotion
  std::string interstitial_value = "AI";  // "A" network A, "I" network B, anything else in-house
  std::string rewarded_value = "AI";
  bool isRefreshBanner = false;  // scene setting
  float bannerRefreshTime = 45;  // seconds, positive
  float timeLeft = 0;
  engine::CoroutineHandle refreshSequence;

  void Awake() override;
  void Start() override;

  // --- What the rest of the game calls (main thread; errors are logged and swallowed). ---
  void ShowAds();
  // `rewardedAction` (may be empty) runs once, and only when the player earned the reward.
  void ShowRewardedAds(std::function<void()> rewardedAction);
  void ShowRewardedAds();
  // Whether ShowRewardedAds would hand the request to a network now; shows nothing. False while
  // Disable is set. An order letter other than A and I does not count as ready.
  bool IsRewardedReady() const;
  void ShowBanner();
  void ShowCollapsibleBanner();
  void ShowNativeAd();
  void ShowAppOpenAd();

  // Restarts the reload sequence and puts game speed back to 1 at once.
  void LoadAd();
  void BannerRefresh();
  void WatchCompleteAdPopUp();
  void RateUs();
  void MoreGames();
  void OpenPrivacyPolicy();
  void Init();
  void LoadInterstitialAds();
  void LoadRewardedAds();
  void GetRam();
  bool HaveMemory() const;
  static bool IsAdBannedCountry(std::string_view country);
  void ClearMemory();

 private:
  engine::Coroutine StartUp();
  engine::Coroutine LoadingAds();
  engine::Coroutine RefreshCountdown();
  engine::Coroutine SetDefualtVlaue();
  engine::Coroutine CheckNullValue();
  engine::Coroutine SetCountry();
  void FetchRemoteConfig();
  void OpenStorePage();
  void StartRefresh();
};

}  // namespace game
