#pragma once
// Simulated network B: a mediation-style SDK with global calls and per-format event groups. How
// its calls line up with what the game's network-B adapter needs:
//
//   set metadata ("is_test_suite" = "enable")   -> SetMetaData(key, value)
//   validate the integration (diagnostic log)   -> ValidateIntegration()
//   initialise with the application key         -> Init(appKey); OnSdkInitializationCompleted
//   pause the game during full-screen ads       -> SetPauseGame(bool)
//   load / ready / show interstitial            -> LoadInterstitial(), IsInterstitialReady(),
//   ShowInterstitial() load / available / show rewarded video      -> LoadRewardedVideo(),
//   IsRewardedVideoAvailable(),
//                                                  ShowRewardedVideo()
//   banner load at a position, destroy          -> LoadBanner(BannerSize, BannerPosition), DestroyBanner()
//   standard, custom 468x90, smart adaptive     -> BannerSize::Banner, BannerSize::Custom(w, h),
//                                                  BannerSize::Smart + SetAdaptive(true)
//   impression data (network, instance, unit,
//     revenue)                                  -> OnImpressionDataReady(ImpressionData)
//   rewarded: ready, load failed, opened,
//     closed, show failed, rewarded, clicked    -> rewardedVideo.OnAdReady ... OnAdClicked
//   interstitial: ready, load failed, opened,
//     clicked, show succeeded, show failed,
//     closed                                    -> interstitial.OnAdReady ... OnAdClosed
//   banner: loaded, load failed, clicked,
//     screen presented / dismissed, left app    -> banner.OnAdLoaded ... OnAdLeftApplication
//   error code and description                  -> AdError::GetCode(), GetDescription()
//   test suite screen                           -> LaunchTestSuite()
//
// The application key plays the part of the ad unit: an empty key makes every load fail.

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "kit/ads_sdk/SimulatedNetwork.h"

namespace kit::ads {

enum class BannerPosition { Top = 1, Bottom = 2 };

struct BannerSize {
  enum class Kind { Banner, Large, Rectangle, Smart, Custom };
  Kind kind = Kind::Banner;
  int width = 320;
  int height = 50;
  bool adaptive = false;

  static const BannerSize Banner;     // 320x50
  static const BannerSize Large;      // 320x90
  static const BannerSize Rectangle;  // 300x250
  static const BannerSize Smart;      // 320x50, or 728x90 on a wide screen
  static BannerSize Custom(int w, int h) { return BannerSize{Kind::Custom, w, h, false}; }
  // Adaptive smart banners span the screen's width with a height the network picks.
  void SetAdaptive(bool on) { adaptive = on; }
  glm::ivec2 Resolved() const;
};

struct AdInfo {
  std::string adUnit;  // "interstitial", "rewarded_video", "banner"
  std::string adNetwork;
  std::string instanceName;
};

struct Placement {
  std::string placementName = "DefaultRewardedVideo";
  std::string rewardName;
  double rewardAmount = 0;
};

struct ImpressionData {
  std::string adNetwork;
  std::string instanceName;
  std::string adUnit;  // "interstitial", "rewarded_video", "banner"
  std::string placement;
  std::optional<double> revenue;  // in USD
  std::string precision = "ESTIMATED";
};

class MediationSim : public SimulatedNetwork {
 public:
  MediationSim(NetworkSettings settings, engine::MainThreadQueue::Poster mainThread);
  ~MediationSim() override;

  engine::Signal<> OnSdkInitializationCompleted{"OnSdkInitializationCompleted"};
  engine::Signal<AdError> OnSdkInitializationFailed{"OnSdkInitializationFailed"};
  engine::Signal<ImpressionData> OnImpressionDataReady{"OnImpressionDataReady"};

  struct RewardedVideoEvents {
    engine::Signal<AdInfo> OnAdReady{"OnAdReady"};
    engine::Signal<AdError> OnAdLoadFailed{"OnAdLoadFailed"};
    engine::Signal<AdInfo> OnAdOpened{"OnAdOpened"};
    engine::Signal<AdInfo> OnAdClosed{"OnAdClosed"};
    engine::Signal<AdError, AdInfo> OnAdShowFailed{"OnAdShowFailed"};
    engine::Signal<Placement, AdInfo> OnAdRewarded{"OnAdRewarded"};
    engine::Signal<Placement, AdInfo> OnAdClicked{"OnAdClicked"};
  } rewardedVideo;

  struct InterstitialEvents {
    engine::Signal<AdInfo> OnAdReady{"OnAdReady"};
    engine::Signal<AdError> OnAdLoadFailed{"OnAdLoadFailed"};
    engine::Signal<AdInfo> OnAdOpened{"OnAdOpened"};
    engine::Signal<AdInfo> OnAdClicked{"OnAdClicked"};
    engine::Signal<AdInfo> OnAdShowSucceeded{"OnAdShowSucceeded"};
    engine::Signal<AdError, AdInfo> OnAdShowFailed{"OnAdShowFailed"};
    engine::Signal<AdInfo> OnAdClosed{"OnAdClosed"};
  } interstitial;

  struct BannerEvents {
    engine::Signal<AdInfo> OnAdLoaded{"OnAdLoaded"};
    engine::Signal<AdError> OnAdLoadFailed{"OnAdLoadFailed"};
    engine::Signal<AdInfo> OnAdClicked{"OnAdClicked"};
    engine::Signal<AdInfo> OnAdScreenPresented{"OnAdScreenPresented"};
    engine::Signal<AdInfo> OnAdScreenDismissed{"OnAdScreenDismissed"};
    engine::Signal<AdInfo> OnAdLeftApplication{
        "OnAdLeftApplication"};  // the simulated banner opens nothing, so never raised
  } banner;

  void SetMetaData(const std::string& key, const std::string& value) { metaData_[key] = value; }
  std::optional<std::string> metaData(const std::string& key) const;
  // Writes what is configured to the log: key, metadata, formats, listeners.
  void ValidateIntegration() const;

  // Completes after the initialisation latency; an empty key fails at the next drain.
  void Init(const std::string& appKey);
  bool initialized() const { return initialized_; }
  void SetPauseGame(bool pause) { SetPauseGameDuringShows(pause); }

  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial();

  void LoadRewardedVideo();
  bool IsRewardedVideoAvailable() const { return rewardedReady_; }
  void ShowRewardedVideo();

  // Replaces the banner there is.
  void LoadBanner(BannerSize size, BannerPosition position);
  void DestroyBanner();
  void HideBanner();
  void DisplayBanner();
  bool bannerLoaded() const { return bannerLoaded_; }
  bool bannerVisible() const { return bannerLoaded_ && !bannerHidden_; }
  glm::ivec2 bannerSize() const { return bannerSize_.Resolved(); }
  BannerPosition bannerPosition() const { return bannerPosition_; }

  // A full-screen panel listing what is configured, with a close button
  // ("TestSuiteCloseButton"). Needs the "is_test_suite" = "enable" metadata and initialisation.
  void LaunchTestSuite();
  bool testSuiteOpen() const { return static_cast<bool>(testSuite_); }

  AdInfo InfoFor(AdFormat format) const;

 private:
  void LoadFullScreen(AdFormat format, bool& loading, bool& ready, std::vector<AdStep>& script);
  void ShowFullScreen(AdFormat format, bool& ready, std::vector<AdStep>& script);
  void RaiseFullScreen(AdFormat format, AdStep step, const AdError* error);
  void RaiseImpression(AdFormat format);
  void RedrawBanner();
  void OnBannerClick();
  std::shared_ptr<MediationSim> shared() {
    return std::static_pointer_cast<MediationSim>(shared_from_this());
  }

  std::map<std::string, std::string> metaData_;
  std::string appKey_;
  bool initialized_ = false;
  bool initializing_ = false;

  bool interstitialLoading_ = false, interstitialReady_ = false;
  std::vector<AdStep> interstitialScript_;
  bool rewardedLoading_ = false, rewardedReady_ = false;
  std::vector<AdStep> rewardedScript_;

  BannerSize bannerSize_;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  bool bannerLoaded_ = false;
  bool bannerHidden_ = false;
  int bannerGeneration_ = 0;
  engine::Ref<engine::GameObject> bannerCanvas_;
  engine::Ref<engine::GameObject> testSuite_;
};

}  // namespace kit::ads
