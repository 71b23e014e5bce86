#pragma once
// Simulated network A: a mobile-ads style SDK with one global entry point (this class) and ad
// objects per format (BannerView.h, FullScreenAds.h). How its calls line up with what the game's
// network-A adapter needs:
//
//   build and apply the request configuration  -> RequestConfiguration, SetRequestConfiguration()
//   initialise with a completion handler        -> Initialize(onComplete)
//   queue work on the main thread (executor)    -> RunOnMainThread(task), any thread
//   pause the app during full-screen ads (iOS)  -> SetIOSAppPauseOnBackground(bool)
//   app-state notifier, its state names         -> appStateNotifier().AppStateChanged, AppStateName()
//   banner view: size, position, load, show,
//     hide, destroy, collapsible flag           -> BannerView(unit, AdSize, AdPosition), LoadAd(AdRequest),
//                                                  Show(), Hide(), Destroy(), IsCollapsible()
//   banner loaded / load failed / opened /
//     closed / paid                             -> OnBannerAdLoaded, OnBannerAdLoadFailed(AdError),
//                                                  OnAdFullScreenContentOpened, ...Closed, OnAdPaid(AdValue)
//   standard, medium rectangle, custom and
//     anchored adaptive sizes                   -> AdSize::Banner, AdSize::MediumRectangle, AdSize{w, h},
//                                                  AdSize::AnchoredAdaptive(AdSize::FullWidth)
//   request extras ("collapsible" = "bottom")   -> AdRequest::extras
//   interstitial / rewarded / rewarded
//     interstitial / app-open: load with an ad
//     or an error                               -> <Format>::Load(unit, AdRequest, cb(ad, error))
//   can show, show, destroy                     -> CanShowAd(), Show() / Show(onReward), Destroy()
//   opened / closed / failed to show /
//     impression / click / paid                 -> OnAdFullScreenContentOpened, ...Closed,
//     ...Failed(AdError),
//                                                  OnAdImpressionRecorded, OnAdClicked, OnAdPaid(AdValue)
//   reward with an amount                       -> Reward{type, amount} passed to the Show callback
//   error message                               -> AdError::GetMessage()

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/ads_sdk/AppStateNotifier.h"
#include "kit/ads_sdk/SimulatedNetwork.h"

namespace kit::ads {

enum class ChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };
enum class UnderAgeOfConsent { Unspecified = -1, False = 0, True = 1 };
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
  ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
  UnderAgeOfConsent tagForUnderAgeOfConsent = UnderAgeOfConsent::Unspecified;
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
};

struct AdRequest {
  std::map<std::string, std::string> extras;
  std::vector<std::string> keywords;
};

struct AdapterStatus {
  std::string name;
  bool ready = false;
  std::string description;
};
struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

class MobileAdsSim : public SimulatedNetwork {
 public:
  MobileAdsSim(NetworkSettings settings, engine::MainThreadQueue::Poster mainThread);

  // Completes on the main thread after the configured initialisation latency. Calling it again
  // completes again (after the network is up, at the next drain).
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool initialized() const { return initialized_; }

  void SetRequestConfiguration(RequestConfiguration config);
  const RequestConfiguration& requestConfiguration() const { return requestConfig_; }

  // Honoured by iOS builds only; the desktop keeps the choice so it can be read back.
  void SetIOSAppPauseOnBackground(bool pause) { iosPause_ = pause; }
  bool iosAppPauseOnBackground() const { return iosPause_; }

  // The SDK's event executor: any thread; runs on the main thread at the next drain.
  void RunOnMainThread(std::function<void()> task) { Post(std::move(task)); }

  AppStateNotifier& appStateNotifier() { return appState_; }

  std::shared_ptr<MobileAdsSim> shared() {
    return std::static_pointer_cast<MobileAdsSim>(shared_from_this());
  }

 private:
  RequestConfiguration requestConfig_;
  AppStateNotifier appState_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void(const InitializationStatus&)>> waiting_;
  bool iosPause_ = false;
};

}  // namespace kit::ads
