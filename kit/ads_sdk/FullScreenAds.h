#pragma once
// Network A's full-screen formats. Each loaded object is good for one show; load another for the
// next. Events are raised on the main thread; a destroyed object raises nothing more.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "kit/ads_sdk/AdTypes.h"
#include "kit/ads_sdk/MobileAdsSim.h"

namespace kit::ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  // Made by the formats' Load; the script is the show the load was told to carry.
  FullScreenAd(std::weak_ptr<MobileAdsSim> network, AdFormat format, std::string unitId,
               std::vector<AdStep> script);
  virtual ~FullScreenAd() = default;

  engine::Signal<> OnAdFullScreenContentOpened{"OnAdFullScreenContentOpened"};
  engine::Signal<> OnAdFullScreenContentClosed{"OnAdFullScreenContentClosed"};
  engine::Signal<AdError> OnAdFullScreenContentFailed{"OnAdFullScreenContentFailed"};
  engine::Signal<> OnAdImpressionRecorded{"OnAdImpressionRecorded"};
  engine::Signal<> OnAdClicked{"OnAdClicked"};
  engine::Signal<AdValue> OnAdPaid{"OnAdPaid"};

  // Loaded, not shown yet, not destroyed, and its network still there.
  bool CanShowAd() const;
  void Destroy();
  bool destroyed() const { return destroyed_; }
  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return unitId_; }

 protected:
  void ShowWith(std::function<void(Reward)> onReward);

 private:
  void RaiseStep(AdStep step, const AdError* error, const std::function<void(Reward)>& onReward);

  std::weak_ptr<MobileAdsSim> network_;
  AdFormat format_;
  std::string unitId_;
  std::vector<AdStep> script_;
  bool shown_ = false;
  bool destroyed_ = false;
};

template <typename Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class InterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unitId, const AdRequest& request, LoadCallback<InterstitialAd> done);
  void Show() { ShowWith({}); }
};

class RewardedAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> done);
  // `onReward` runs when the player earned the reward (watched to the end, or as scripted).
  void Show(std::function<void(Reward)> onReward) { ShowWith(std::move(onReward)); }
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unitId, const AdRequest& request,
                   LoadCallback<RewardedInterstitialAd> done);
  void Show(std::function<void(Reward)> onReward) { ShowWith(std::move(onReward)); }
};

class AppOpenAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unitId, const AdRequest& request, LoadCallback<AppOpenAd> done);
  void Show() { ShowWith({}); }
};

}  // namespace kit::ads
