/*
 * Plays network B: global calls start work, and results come back later as events grouped by
 * format. Interstitial and rewarded video share LoadFullScreen and ShowFullScreen, which work on
 * the loading flag, ready flag and script passed in by the thin public methods; RaiseFullScreen
 * then maps show steps to the format's events. The banner keeps its own state and a generation
 * number that tells late callbacks their banner is gone. Init has to complete before loads can
 * succeed. Callbacks hold the object weakly, so it must be owned by a shared_ptr.
 */
#include "kit/ads_sdk/MediationSim.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "kit/ads_sdk/BannerCanvas.h"
#include "kit/ads_sdk/TestSuitePanel.h"

namespace kit::ads {
namespace {

// These names are what listeners see as the ad unit, so they follow network B's wording; a format
// without its own case falls back to FormatKey.
std::string_view UnitText(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded_video";
    default: return FormatKey(format);
  }
}

// Deactivates before destroying, so the object stops showing whenever Destroy takes effect. The
// reference is reset even if the object has already gone, which makes repeated calls harmless.
void Unshow(engine::Ref<engine::GameObject>& ref) {
  if (engine::GameObject* go = ref.get()) {
    go->SetActive(false);
    engine::Destroy(go);
  }
  ref.reset();
}

}  // namespace

const BannerSize BannerSize::Banner{BannerSize::Kind::Banner, 320, 50, false};
const BannerSize BannerSize::Large{BannerSize::Kind::Large, 320, 90, false};
const BannerSize BannerSize::Rectangle{BannerSize::Kind::Rectangle, 300, 250, false};
const BannerSize BannerSize::Smart{BannerSize::Kind::Smart, 320, 50, false};

glm::ivec2 BannerSize::Resolved() const {
  if (kind != Kind::Smart) return {width, height};
  const bool wide = engine::Display::width() >= 728;
  // Height is 15% of the width, held between 50 and 90: a width of 400 gives 60, 320 gives 48
  // raised to 50, and 1080 gives 162 cut to 90.
  if (adaptive) {
    const int w = engine::Display::width();
    return {w, std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90)};
  }
  return wide ? glm::ivec2{728, 90} : glm::ivec2{320, 50};
}

MediationSim::MediationSim(NetworkSettings settings, engine::MainThreadQueue::Poster mainThread)
    : SimulatedNetwork(std::move(settings), std::move(mainThread)) {}

// The canvas and the panel are engine objects this class only refers to, so they are taken down
// here instead of staying on screen without their owner.
MediationSim::~MediationSim() {
  Unshow(bannerCanvas_);
  Unshow(testSuite_);
}

std::optional<std::string> MediationSim::metaData(const std::string& key) const {
  auto it = metaData_.find(key);
  if (it == metaData_.end()) return std::nullopt;
  return it->second;
}

void MediationSim::ValidateIntegration() const {
  const std::string& name = settings().name;
  engine::Log::Info("{} integration check", name);
  engine::Log::Info("{}: application key {}", name, appKey_.empty() ? "missing" : "set");
  engine::Log::Info("{}: {}", name, initialized_ ? "initialised" : "not initialised");
  for (const auto& [key, value] : metaData_) engine::Log::Info("{}: metadata {} = {}", name, key, value);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
    const FormatSettings& fs = settings().format(f);
    engine::Log::Info("{}: {} via {} / {}, fill rate {}", name, UnitText(f), fs.adNetwork, fs.instanceName,
                      fs.fillRate);
  }
  // The first three figures each add up two signals, so one listener on both OnAdReady and
  // OnAdClosed counts as 2 interstitial listeners.
  engine::Log::Info("{}: listeners: {} interstitial, {} rewarded video, {} banner, {} impression", name,
                    interstitial.OnAdReady.listenerCount() + interstitial.OnAdClosed.listenerCount(),
                    rewardedVideo.OnAdRewarded.listenerCount() + rewardedVideo.OnAdClosed.listenerCount(),
                    banner.OnAdLoaded.listenerCount() + banner.OnAdLoadFailed.listenerCount(),
                    OnImpressionDataReady.listenerCount());
}

// An empty key posts a failure and leaves the present key and state alone. The key already
// initialised with posts completion without a new wait. Any other key is stored at once and then
// waits out the latency. The outcome is never raised inside the call, so listeners may be added
// right after it.
void MediationSim::Init(const std::string& appKey) {
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  if (appKey.empty()) {
    Post([weak] {
      if (auto self = std::static_pointer_cast<MediationSim>(weak.lock())) {
        self->OnSdkInitializationFailed.Invoke(
            AdError{AdErrorCode::InvalidRequest, "Initialisation failed: the application key is empty."});
      }
    });
    return;
  }
  if (initialized_ && appKey == appKey_) {
    Post([weak] {
      if (auto self = std::static_pointer_cast<MediationSim>(weak.lock()))
        self->OnSdkInitializationCompleted.Invoke();
    });
    return;
  }
  appKey_ = appKey;
  // A call during the wait only swaps the key: the timer already running completes for both calls,
  // with a single completion event.
  if (initializing_) return;
  initializing_ = true;
  After(settings().initLatencySeconds, [weak] {
    auto self = std::static_pointer_cast<MediationSim>(weak.lock());
    if (!self) return;
    self->initializing_ = false;
    self->initialized_ = true;
    engine::Log::Info("{}: initialised", self->settings().name);
    self->OnSdkInitializationCompleted.Invoke();
  });
}

AdInfo MediationSim::InfoFor(AdFormat format) const {
  const FormatSettings& fs = settings().format(format);
  return AdInfo{std::string(UnitText(format)), fs.adNetwork, fs.instanceName};
}

// --- Full-screen formats ---

void MediationSim::LoadFullScreen(AdFormat format, bool& loading, bool& ready, std::vector<AdStep>& script) {
  if (loading || ready) return;  // one ad per format at a time, as the real network keeps it
  // This captures the raw object, and the load callback below captures references to its members,
  // so both may be used only after weak.lock() has succeeded.
  auto fail = [this, format](AdError error) {
    if (format == AdFormat::Interstitial) {
      interstitial.OnAdLoadFailed.Invoke(error);
    } else {
      rewardedVideo.OnAdLoadFailed.Invoke(error);
    }
  };
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  if (!initialized_) {
    Post([weak, fail] {
      if (weak.lock()) fail(AdError{AdErrorCode::InvalidRequest, "The network is not initialised."});
    });
    return;
  }
  loading = true;
  Load(format, appKey_, [weak, format, fail, &loading, &ready, &script](LoadPlan plan) {
    auto self = std::static_pointer_cast<MediationSim>(weak.lock());
    if (!self) return;
    // Cleared before any event goes out, so a listener told of a failed load can start the next
    // one from its handler.
    loading = false;
    if (plan.error) {
      fail(*plan.error);
      return;
    }
    // The flag and the script are both in place before OnAdReady, because a listener may show the
    // ad straight from that event.
    ready = true;
    script = std::move(plan.show);
    const AdInfo info = self->InfoFor(format);
    if (format == AdFormat::Interstitial) {
      self->interstitial.OnAdReady.Invoke(info);
    } else {
      self->rewardedVideo.OnAdReady.Invoke(info);
    }
  });
}

// Readiness is checked before the screen: with nothing loaded the caller hears NotReady even while
// another ad is up. Both refusals are posted and go through RaiseFullScreen, so they look to
// listeners like a show that failed.
void MediationSim::ShowFullScreen(AdFormat format, bool& ready, std::vector<AdStep>& script) {
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  if (!ready) {
    Post([weak, format] {
      if (auto self = std::static_pointer_cast<MediationSim>(weak.lock())) {
        const AdError error{AdErrorCode::NotReady, "No ad is ready to show."};
        self->RaiseFullScreen(format, AdStep::FailToShow, &error);
      }
    });
    return;
  }
  if (showing()) {
    // The ready ad stays ready: it was never put on screen.
    Post([weak, format] {
      if (auto self = std::static_pointer_cast<MediationSim>(weak.lock())) {
        const AdError error{AdErrorCode::AnotherAdShowing, "Another full-screen ad is already showing."};
        self->RaiseFullScreen(format, AdStep::FailToShow, &error);
      }
    });
    return;
  }
  // The ad is used up as the show starts, not when it closes. A second show then gets NotReady,
  // and the next ad can already be loaded while this one is on screen.
  ready = false;
  ShowRequest request{format, appKey_, std::move(script), nullptr};
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  script.clear();
  request.raise = [weak, format](AdStep step, const AdError* error) {
    if (auto self = std::static_pointer_cast<MediationSim>(weak.lock()))
      self->RaiseFullScreen(format, step, error);
  };
  Show(std::move(request));
}

// Any format other than Interstitial is reported through the rewarded video events. The error
// pointer matters only for FailToShow and may be null, in which case a default AdError is sent.
void MediationSim::RaiseFullScreen(AdFormat format, AdStep step, const AdError* error) {
  const AdInfo info = InfoFor(format);
  const AdError err = error ? *error : AdError{};
  const Placement placement{"DefaultRewardedVideo", settings().reward.type, settings().reward.amount};
  if (format == AdFormat::Interstitial) {
    switch (step) {
      // An interstitial reports its opening twice, opened first and then show succeeded; rewarded
      // video has only the opened event.
      case AdStep::Open:
        interstitial.OnAdOpened.Invoke(info);
        interstitial.OnAdShowSucceeded.Invoke(info);
        break;
      case AdStep::Impression: RaiseImpression(format); break;
      case AdStep::Click: interstitial.OnAdClicked.Invoke(info); break;
      case AdStep::Close: interstitial.OnAdClosed.Invoke(info); break;
      case AdStep::FailToShow: interstitial.OnAdShowFailed.Invoke(err, info); break;
      // Revenue travels in the impression data; interstitials pay no reward.
      case AdStep::Paid:
      case AdStep::Reward:
      case AdStep::WaitCountdown: break;
    }
    return;
  }
  switch (step) {
    case AdStep::Open: rewardedVideo.OnAdOpened.Invoke(info); break;
    case AdStep::Impression: RaiseImpression(format); break;
    case AdStep::Click: rewardedVideo.OnAdClicked.Invoke(placement, info); break;
    case AdStep::Reward: rewardedVideo.OnAdRewarded.Invoke(placement, info); break;
    case AdStep::Close: rewardedVideo.OnAdClosed.Invoke(info); break;
    case AdStep::FailToShow: rewardedVideo.OnAdShowFailed.Invoke(err, info); break;
    case AdStep::Paid:
    case AdStep::WaitCountdown: break;
  }
}

void MediationSim::RaiseImpression(AdFormat format) {
  const FormatSettings& fs = settings().format(format);
  ImpressionData data;
  data.adNetwork = fs.adNetwork;
  data.instanceName = fs.instanceName;
  data.adUnit = std::string(UnitText(format));
  data.placement = format == AdFormat::Rewarded ? "DefaultRewardedVideo" : "Default";
  // Settings hold millionths of the currency unit: 2500 micros becomes 0.0025.
  data.revenue = static_cast<double>(fs.paidMicros) / 1e6;
  OnImpressionDataReady.Invoke(data);
}

void MediationSim::LoadInterstitial() {
  LoadFullScreen(AdFormat::Interstitial, interstitialLoading_, interstitialReady_, interstitialScript_);
}
void MediationSim::ShowInterstitial() {
  ShowFullScreen(AdFormat::Interstitial, interstitialReady_, interstitialScript_);
}
void MediationSim::LoadRewardedVideo() {
  LoadFullScreen(AdFormat::Rewarded, rewardedLoading_, rewardedReady_, rewardedScript_);
}
void MediationSim::ShowRewardedVideo() {
  ShowFullScreen(AdFormat::Rewarded, rewardedReady_, rewardedScript_);
}

// --- Banner ---

void MediationSim::LoadBanner(BannerSize size, BannerPosition position) {
  // Goes first so that the old banner leaves the screen even if the new load fails or is refused.
  DestroyBanner();
  bannerSize_ = size;
  bannerPosition_ = position;
  bannerHidden_ = false;
  // DestroyBanner has already raised the number, so it moves by two per load; only equality
  // matters. A load started as generation 2 is ignored once a later destroy makes it 3.
  const int generation = ++bannerGeneration_;
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  if (!initialized_) {
    Post([weak] {
      if (auto self = std::static_pointer_cast<MediationSim>(weak.lock())) {
        self->banner.OnAdLoadFailed.Invoke(
            AdError{AdErrorCode::InvalidRequest, "The network is not initialised."});
      }
    });
    return;
  }
  Load(AdFormat::Banner, appKey_, [weak, generation](LoadPlan plan) {
    auto self = std::static_pointer_cast<MediationSim>(weak.lock());
    if (!self || generation != self->bannerGeneration_) return;  // destroyed or replaced meanwhile
    if (plan.error) {
      self->banner.OnAdLoadFailed.Invoke(*plan.error);
      return;
    }
    // RedrawBanner draws nothing until this is set, and the canvas exists before OnAdLoaded so
    // that a listener can hide or destroy it.
    self->bannerLoaded_ = true;
    self->RedrawBanner();
    self->banner.OnAdLoaded.Invoke(self->InfoFor(AdFormat::Banner));
    // Banners do not go through ShowFullScreen and its steps, so their impression is reported
    // here, on loading.
    self->RaiseImpression(AdFormat::Banner);
  });
}

// Rebuilds the canvas from the stored size, position and hidden flag instead of changing the old
// one.
void MediationSim::RedrawBanner() {
  Unshow(bannerCanvas_);
  if (!bannerLoaded_) return;
  const glm::ivec2 px = bannerSize_.Resolved();
  const glm::vec2 anchor =
      bannerPosition_ == BannerPosition::Bottom ? glm::vec2{0.5f, 0.0f} : glm::vec2{0.5f, 1.0f};
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  engine::GameObject* go =
      BuildBannerCanvas(BannerLook{settings().name, appKey_, px.x, px.y, anchor}, [weak] {
        if (auto self = std::static_pointer_cast<MediationSim>(weak.lock())) self->OnBannerClick();
      });
  // HideBanner may have been called while the load was still running, when there was no canvas to
  // switch off; the flag takes effect here.
  if (bannerHidden_) go->SetActive(false);
  bannerCanvas_ = engine::Ref<engine::GameObject>(go);
}

// The click is posted, so listeners do not run inside the canvas's own callback and may destroy
// the banner. Dismissal is posted from within that step and so follows the presented event; both
// steps check the generation and stay silent if the banner was replaced in between.
void MediationSim::OnBannerClick() {
  const int generation = bannerGeneration_;
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  Post([weak, generation] {
    auto self = std::static_pointer_cast<MediationSim>(weak.lock());
    if (!self || generation != self->bannerGeneration_) return;
    const AdInfo info = self->InfoFor(AdFormat::Banner);
    self->banner.OnAdClicked.Invoke(info);
    self->banner.OnAdScreenPresented.Invoke(info);
    self->Post([weak, generation, info] {
      auto s = std::static_pointer_cast<MediationSim>(weak.lock());
      if (s && generation == s->bannerGeneration_) s->banner.OnAdScreenDismissed.Invoke(info);
    });
  });
}

// Raising the generation also cancels a load or click still on its way, so this has an effect even
// with no banner on screen.
void MediationSim::DestroyBanner() {
  ++bannerGeneration_;
  bannerLoaded_ = false;
  Unshow(bannerCanvas_);
}

void MediationSim::HideBanner() {
  bannerHidden_ = true;
  if (engine::GameObject* go = bannerCanvas_.get()) go->SetActive(false);
}

void MediationSim::DisplayBanner() {
  // Without a canvas only the flag changes, and a banner that arrives later is then drawn visible.
  bannerHidden_ = false;
  if (engine::GameObject* go = bannerCanvas_.get()) go->SetActive(true);
}

// --- Test suite ---

void MediationSim::LaunchTestSuite() {
  const std::string& name = settings().name;
  // A key that was never set gives nullopt, which also differs from "enable" and ends here.
  if (metaData("is_test_suite") != std::optional<std::string>("enable")) {
    engine::Log::Warning("{}: the test suite needs the metadata is_test_suite = enable", name);
    return;
  }
  if (!initialized_) {
    engine::Log::Warning("{}: the test suite opens after initialisation", name);
    return;
  }
  if (testSuite_) return;
  auto state = [](bool loading, bool ready) { return ready ? "ready" : loading ? "loading" : "not loaded"; };
  // The text is gathered once, so the panel shows the state at opening and does not follow later
  // loads.
  std::vector<std::string> lines;
  lines.push_back("Application key: " + appKey_);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
    const FormatSettings& fs = settings().format(f);
    const char* st = f == AdFormat::Interstitial ? state(interstitialLoading_, interstitialReady_)
                     : f == AdFormat::Rewarded   ? state(rewardedLoading_, rewardedReady_)
                     : bannerLoaded_             ? (bannerHidden_ ? "loaded, hidden" : "shown")
                                                 : "not loaded";
    lines.push_back(fmt::format("{}: {} / {} - fill rate {:.2f}, {} micros - {}", UnitText(f), fs.adNetwork,
                                fs.instanceName, fs.fillRate, fs.paidMicros, st));
  }
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  engine::GameObject* go = BuildTestSuitePanel(name + " test suite", lines, [weak] {
    // Unshow also resets testSuite_, which is what lets LaunchTestSuite open a new panel.
    if (auto self = std::static_pointer_cast<MediationSim>(weak.lock())) Unshow(self->testSuite_);
  });
  testSuite_ = engine::Ref<engine::GameObject>(go);
}

}  // namespace kit::ads
