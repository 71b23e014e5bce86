/*
 * Loads and plays network A's full-screen ads. Each format's Load goes through LoadFormat, which
 * asks the simulated network for a plan and turns a good one into an ad object carrying the script
 * of its show. ShowWith hands that script to the network once, and the network calls back step by
 * step into RaiseStep, which raises the events. The ad holds the network weakly and its callbacks
 * hold the ad weakly, so the game must keep the shared pointer from Load for events to keep
 * arriving.
 */
#include "kit/ads_sdk/FullScreenAds.h"

#include "engine/core/Log.h"
#include "kit/ads_sdk/AdsSimulator.h"

namespace kit::ads {
namespace {

template <typename Ad>
void LoadFormat(AdFormat format, const std::string& unitId, LoadCallback<Ad> done) {
  std::shared_ptr<MobileAdsSim> net = AdsSimulator::Get().networkA().shared();
  std::weak_ptr<MobileAdsSim> weak = net;
  // The caller gets one of three outcomes: no ad and no error when the plan has no result, no ad
  // with an error, or an ad without an error. A missing error alone therefore does not mean
  // success; the ad pointer has to be tested.
  net->Load(format, unitId, [weak, format, unitId, done = std::move(done)](LoadPlan plan) {
    if (!done) return;
    if (plan.noResult) {
      done(nullptr, std::nullopt);
      return;
    }
    if (plan.error) {
      done(nullptr, plan.error);
      return;
    }
    done(std::make_shared<Ad>(weak, format, unitId, std::move(plan.show)), std::nullopt);
  });
}

}  // namespace

FullScreenAd::FullScreenAd(std::weak_ptr<MobileAdsSim> network, AdFormat format, std::string unitId,
                           std::vector<AdStep> script)
    : network_(std::move(network)), format_(format), unitId_(std::move(unitId)), script_(std::move(script)) {}

bool FullScreenAd::CanShowAd() const { return !shown_ && !destroyed_ && !network_.expired(); }

void FullScreenAd::Destroy() { destroyed_ = true; }

void FullScreenAd::ShowWith(std::function<void(Reward)> onReward) {
  std::shared_ptr<MobileAdsSim> net = network_.lock();
  if (destroyed_ || !net) {
    engine::Log::Warning("{} ad for '{}' shown after it was destroyed", FormatKey(format_), unitId_);
    return;
  }
  // Needs the ad to be owned by a shared_ptr, as LoadFormat's make_shared arranges; otherwise this
  // is empty and no event gets through.
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  if (shown_) {
    net->Post([weak] {
      if (auto self = weak.lock(); self && !self->destroyed_) {
        self->OnAdFullScreenContentFailed.Invoke(
            AdError{AdErrorCode::AlreadyShown, "The ad has already been shown."});
      }
    });
    return;
  }
  // Set before the network is asked, so a second call is refused with AlreadyShown while this show
  // runs and also after it has failed.
  shown_ = true;
  ShowRequest request{format_, unitId_, script_, nullptr};
  request.raise = [weak, onReward = std::move(onReward)](AdStep step, const AdError* error) {
    if (auto self = weak.lock(); self && !self->destroyed_) self->RaiseStep(step, error, onReward);
  };
  net->Show(std::move(request));
}

void FullScreenAd::RaiseStep(AdStep step, const AdError* error, const std::function<void(Reward)>& onReward) {
  std::shared_ptr<MobileAdsSim> net = network_.lock();
  if (!net) return;
  const NetworkSettings& s = net->settings();
  switch (step) {
    case AdStep::Open: OnAdFullScreenContentOpened.Invoke(); break;
    case AdStep::Impression: OnAdImpressionRecorded.Invoke(); break;
    case AdStep::Click: OnAdClicked.Invoke(); break;
    case AdStep::Paid:
      OnAdPaid.Invoke(AdValue{s.format(format_).paidMicros, s.currencyCode, AdValue::Precision::Estimated});
      break;
    case AdStep::Reward:
      // Empty for the formats whose Show passes {}, so a scripted reward step then does nothing.
      if (onReward) onReward(s.reward);
      break;
    case AdStep::Close: OnAdFullScreenContentClosed.Invoke(); break;
    case AdStep::FailToShow: OnAdFullScreenContentFailed.Invoke(error ? *error : AdError{}); break;
    case AdStep::WaitCountdown: break;
  }
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest&, LoadCallback<InterstitialAd> done) {
  LoadFormat<InterstitialAd>(AdFormat::Interstitial, unitId, std::move(done));
}

void RewardedAd::Load(const std::string& unitId, const AdRequest&, LoadCallback<RewardedAd> done) {
  LoadFormat<RewardedAd>(AdFormat::Rewarded, unitId, std::move(done));
}

void RewardedInterstitialAd::Load(const std::string& unitId, const AdRequest&,
                                  LoadCallback<RewardedInterstitialAd> done) {
  LoadFormat<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, unitId, std::move(done));
}

void AppOpenAd::Load(const std::string& unitId, const AdRequest&, LoadCallback<AppOpenAd> done) {
  LoadFormat<AppOpenAd>(AdFormat::AppOpen, unitId, std::move(done));
}

}  // namespace kit::ads
