/*
 * Connects the game to network B: it subscribes once to the network's events, passes load and show
 * requests on, and reports revenue. Requests go out through Sdk(), and their results come back as
 * events to the handlers set up in RegisterHandlers, which reload through the AdsManager facade,
 * answer rewardCallback or start the in-house banner fallback. Interstitial and rewarded calls
 * depend on the key in ads, which Start copies from the config loader, so before that they do
 * nothing. Impression data takes its own path from the network to the analytics service.
 */
#include "game/ads/LevelPlayAdsManager.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/ads/AdLayer.h"
#include "game/ads/AdsConfigAndroid.h"
#include "game/ads/AdsConfigLoader.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DeviceTypeChecker.h"
#include "game/ads/GoogleAdsManager.h"
#include "game/ads/NativeAdsManager.h"
#include "game/inhouse/InHouseAdsController.h"
#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/ads_sdk/MediationSim.h"
#include "kit/services/ServiceHub.h"

namespace game {

using Slot = engine::InstanceSlot<LevelPlayAdsManager>;
using kit::ads::AdError;
using kit::ads::AdInfo;
using kit::ads::ImpressionData;
using kit::ads::Placement;

namespace {

// The network's script-side prefix on its debug lines.
constexpr std::string_view kPrefix = "script: ";

// Looked up on each call instead of being cached, so callers must handle null, which means no
// simulator was found.
kit::ads::MediationSim* Sdk() {
  kit::ads::AdsSimulator* sim = kit::ads::AdsSimulator::Find();
  return sim ? &sim->networkB() : nullptr;
}

// Ties the network's ad unit name to the two analytics events sent for it. ImpressionSuccessEvent
// compares adUnit exactly, so the spelling and case must match what the network reports.
struct UnitEvents {
  std::string_view adUnit, unitEvent, formatEvent;
};
constexpr std::array<UnitEvents, 3> kUnitEvents{{
    {"banner", "ad_impression_IS_Banner", "all_ad_impression_Banner"},
    {"interstitial", "ad_impression_IS_inter", "all_ad_impression_Inter"},
    {"rewarded_video", "ad_impression_IS_Rewarded", "all_ad_impression_Rewarded"},
}};

}  // namespace

LevelPlayAdsManager* LevelPlayAdsManager::Instance() { return Slot::Get(); }

void LevelPlayAdsManager::Awake() { Slot::ClaimFirst(this); }

// The empty check keeps a disable and re-enable from subscribing twice, which would double every
// reload and revenue event. If the network was not found the list stays empty, and the next enable
// tries again.
void LevelPlayAdsManager::OnEnable() {
  if (handlers_.empty()) RegisterHandlers();
}

void LevelPlayAdsManager::Start() {
  if (AdsConfigLoader* loader = AdsConfigLoader::Instance()) ads = loader->adsConfigAndroid;
}

// Drops the subscriptions held for this object, so network events stop reaching it.
void LevelPlayAdsManager::OnDestroy() { handlers_.clear(); }

// False both when the config has not arrived and when its key is empty; the null check must come
// first.
bool LevelPlayAdsManager::HasKey() const { return ads && !ads->LevelPlayKey.empty(); }

void LevelPlayAdsManager::Logger(std::string_view str) const {
  if (ShowDebug) engine::Log::Info(str);
}

// Fills handlers_ with one subscription per event. The order of the pushes carries no meaning, but
// each returned subscription has to be kept in the list.
void LevelPlayAdsManager::RegisterHandlers() {
  kit::ads::MediationSim* sdk = Sdk();
  if (!sdk) return;
  engine::Ref<LevelPlayAdsManager> self(this);
  // Wraps a handler so that it looks the manager up through a Ref at the moment the event fires
  // and is skipped if the manager is gone. The handlers therefore take the manager as a parameter
  // and do not capture this.
  const auto with = [self](auto f) {
    return [self, f](auto&&... args) {
      if (LevelPlayAdsManager* me = self.get()) f(*me, args...);
    };
  };
  const auto got = [](LevelPlayAdsManager& me, std::string_view event) {
    me.Logger(fmt::format("{}I got {}", kPrefix, event));
  };
  auto& h = handlers_;
  // Pause handling is switched on only after the network reports that it is ready.
  h.push_back(sdk->OnSdkInitializationCompleted.AddScopedListener(with([](LevelPlayAdsManager&) {
    if (kit::ads::MediationSim* s = Sdk()) s->SetPauseGame(true);
  })));
  h.push_back(sdk->OnImpressionDataReady.AddScopedListener(
      with([](LevelPlayAdsManager& me, const ImpressionData& data) { me.ImpressionSuccessEvent(&data); })));

  auto& rv = sdk->rewardedVideo;
  h.push_back(rv.OnAdReady.AddScopedListener(with([](LevelPlayAdsManager&, const AdInfo&) {})));
  h.push_back(rv.OnAdLoadFailed.AddScopedListener(with([](LevelPlayAdsManager&, const AdError&) {})));
  h.push_back(rv.OnAdOpened.AddScopedListener(
      with([](LevelPlayAdsManager&, const AdInfo&) { adlayer::Event("IS_Rewarded_Shown"); })));
  // A rewarded video is used up once shown, so closing it asks the facade for the next load. The
  // reward itself is reported by OnAdRewarded, not here.
  h.push_back(rv.OnAdClosed.AddScopedListener(with([](LevelPlayAdsManager&, const AdInfo&) {
    if (AdsManager* facade = AdsManager::Instance()) facade->LoadAd();
    adlayer::Event("IS_Rewarded_End");
  })));
  // A failed show still answers the caller, with false, after the reload has been requested.
  h.push_back(
      rv.OnAdShowFailed.AddScopedListener(with([](LevelPlayAdsManager& me, const AdError&, const AdInfo&) {
        if (AdsManager* facade = AdsManager::Instance()) facade->LoadAd();
        if (me.rewardCallback) me.rewardCallback(false);
        adlayer::Event("IS_Rewarded_Error");
      })));
  // The only place that answers true; closing the video without this event grants nothing.
  h.push_back(
      rv.OnAdRewarded.AddScopedListener(with([](LevelPlayAdsManager& me, const Placement&, const AdInfo&) {
        if (me.rewardCallback) me.rewardCallback(true);
      })));
  h.push_back(
      rv.OnAdClicked.AddScopedListener(with([](LevelPlayAdsManager&, const Placement&, const AdInfo&) {})));

  auto& is = sdk->interstitial;
  h.push_back(is.OnAdReady.AddScopedListener(
      with([got](LevelPlayAdsManager& me, const AdInfo&) { got(me, "InterstitialOnAdReadyEvent"); })));
  h.push_back(is.OnAdLoadFailed.AddScopedListener(with([](LevelPlayAdsManager& me, const AdError& e) {
    me.Logger(fmt::format("{}I got InterstitialOnAdLoadFailed, code: {}, description : {}", kPrefix,
                          e.GetCode(), e.GetDescription()));
  })));
  h.push_back(is.OnAdOpened.AddScopedListener(with([got](LevelPlayAdsManager& me, const AdInfo&) {
    got(me, "InterstitialOnAdShowSucceededEvent");
    adlayer::Event("IS_Inter_Shown");
  })));
  h.push_back(is.OnAdClicked.AddScopedListener(
      with([got](LevelPlayAdsManager& me, const AdInfo&) { got(me, "InterstitialOnAdClickedEvent"); })));
  h.push_back(is.OnAdShowSucceeded.AddScopedListener(with([](LevelPlayAdsManager&, const AdInfo&) {})));
  h.push_back(
      is.OnAdShowFailed.AddScopedListener(with([](LevelPlayAdsManager& me, const AdError& e, const AdInfo&) {
        me.Logger(fmt::format("{}I got InterstitialOnAdShowFailedEvent, code :  {}, description : {}",
                              kPrefix, e.GetCode(), e.GetDescription()));
        if (AdsManager* facade = AdsManager::Instance()) facade->LoadAd();
        adlayer::Event("IS_Inter_Error");
      })));
  // Closing reloads the ads and then asks the facade for the banner again; a failed show above
  // only reloads.
  h.push_back(is.OnAdClosed.AddScopedListener(with([](LevelPlayAdsManager&, const AdInfo&) {
    if (AdsManager* facade = AdsManager::Instance()) {
      facade->LoadAd();
      facade->ShowBanner();
    }
    adlayer::Event("IS_Inter_End");
  })));

  auto& b = sdk->banner;
  // Once this banner has loaded, network A's banner and both in-house ones are hidden, so that
  // they don't share the screen with it.
  h.push_back(b.OnAdLoaded.AddScopedListener(with([got](LevelPlayAdsManager& me, const AdInfo&) {
    engine::Log::Info("pelda => LevelPlay Banner Loaded");
    got(me, "BannerOnAdLoadedEvent");
    if (GoogleAdsManager* admob = GoogleAdsManager::Instance()) admob->HideBanner();
    adlayer::HideInHouse(&InHouseAdsController::BannerInHouse);
    adlayer::HideInHouse(&InHouseAdsController::LargeBannerInHouse);
  })));
  // A failed load leads to the in-house banner, through the coroutine and its short wait.
  h.push_back(b.OnAdLoadFailed.AddScopedListener(with([](LevelPlayAdsManager& me, const AdError& e) {
    engine::Log::Info("pelda => LevelPlay Banner Failed");
    me.Logger(fmt::format("{}I got BannerOnAdLoadFailedEvent, code: {}, description : {}", kPrefix,
                          e.GetCode(), e.GetDescription()));
    me.StartCoroutine(me.BannerFailure());
  })));
  h.push_back(b.OnAdClicked.AddScopedListener(
      with([got](LevelPlayAdsManager& me, const AdInfo&) { got(me, "BannerOnAdClickedEvent"); })));
  h.push_back(b.OnAdScreenPresented.AddScopedListener(
      with([got](LevelPlayAdsManager& me, const AdInfo&) { got(me, "BannerOnAdScreenPresentedEvent"); })));
  h.push_back(b.OnAdScreenDismissed.AddScopedListener(
      with([got](LevelPlayAdsManager& me, const AdInfo&) { got(me, "BannerOnAdScreenDismissedEvent"); })));
  h.push_back(b.OnAdLeftApplication.AddScopedListener(
      with([got](LevelPlayAdsManager& me, const AdInfo&) { got(me, "BannerOnAdLeftApplicationEvent"); })));
}

// The test suite flag is set ahead of Init; LoadDebugger opens that suite later.
void LevelPlayAdsManager::Init() {
  kit::ads::MediationSim* sdk = Sdk();
  if (!sdk) return;
  sdk->SetMetaData("is_test_suite", "enable");
  sdk->ValidateIntegration();
  sdk->Init(ads ? ads->LevelPlayKey : std::string{});
}

void LevelPlayAdsManager::LoadInterstitial() {
  if (kit::ads::MediationSim* sdk = Sdk(); sdk && HasKey()) sdk->LoadInterstitial();
}

void LevelPlayAdsManager::LoadRewarded() {
  if (kit::ads::MediationSim* sdk = Sdk(); sdk && HasKey()) sdk->LoadRewardedVideo();
}

bool LevelPlayAdsManager::isInterstitialLoaded() const {
  const kit::ads::MediationSim* sdk = Sdk();
  return sdk && HasKey() && sdk->IsInterstitialReady();
}

bool LevelPlayAdsManager::isRewardedLoaded() const {
  const kit::ads::MediationSim* sdk = Sdk();
  return sdk && HasKey() && sdk->IsRewardedVideoAvailable();
}

// Sdk() can be dereferenced here because isInterstitialLoaded has just found it non-null.
void LevelPlayAdsManager::ShowInterstitialAd() {
  if (isInterstitialLoaded()) Sdk()->ShowInterstitial();
}

// When no video is ready this returns without calling the callback, so callers should check
// isRewardedLoaded first. The callback is stored before the show so that the reward and failure
// handlers find it, and it replaces the one from the previous show.
void LevelPlayAdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  if (!isRewardedLoaded()) return;
  rewardCallback = std::move(callback);
  Sdk()->ShowRewardedVideo();
}

// The number is cast to the network's BannerPosition in ShowBanner: 2 when the facade asks for the
// bottom, 1 for any other position or when there is no facade.
int LevelPlayAdsManager::GetBannerPos() const {
  const AdsManager* facade = AdsManager::Instance();
  return facade && facade->bannerPosition == BannerPosition::Bottom ? 2 : 1;
}

void LevelPlayAdsManager::ShowBanner() {
  if (!adlayer::BannerGateOpen()) return;
  if (!HasKey()) StartCoroutine(BannerFailure());
  kit::ads::MediationSim* sdk = Sdk();
  if (!sdk) return;
  // The old banner goes first, since the size may have changed since the last request. With
  // BannerType::None this is all that happens: the switch below returns before any load.
  sdk->DestroyBanner();
  const AdsManager* facade = AdsManager::Instance();
  kit::ads::BannerSize size = kit::ads::BannerSize::Banner;
  switch (facade ? facade->Banner : BannerType::None) {
    case BannerType::SmallBanner:
      // Tablets get a custom 468 by 90 banner, other devices the network's standard size.
      size = DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet
                 ? kit::ads::BannerSize::Custom(468, 90)
                 : kit::ads::BannerSize::Banner;
      break;
    case BannerType::LargeBanner:
      size = kit::ads::BannerSize::Smart;
      size.SetAdaptive(true);
      break;
    case BannerType::None: engine::Log::Info("pelda => Requsting LevelPlay Banner"); return;
  }
  sdk->LoadBanner(size, static_cast<kit::ads::BannerPosition>(GetBannerPos()));
  engine::Log::Info("pelda => Requsting LevelPlay Banner");
}

void LevelPlayAdsManager::HideBanner() {
  if (kit::ads::MediationSim* sdk = Sdk()) sdk->DestroyBanner();
}

void LevelPlayAdsManager::LoadDebugger() {
  if (kit::ads::MediationSim* sdk = Sdk()) sdk->LaunchTestSuite();
}

// Waits 0.1 seconds of real time, so a paused time scale doesn't hold it up, then removes the
// network banner and shows the in-house one of the facade's type. The gate is checked after the
// wait because it may have closed meanwhile; with type None neither in-house banner appears.
engine::Coroutine LevelPlayAdsManager::BannerFailure() {
  co_await engine::WaitForSecondsRealtime{0.1f};
  HideBanner();
  if (!adlayer::BannerGateOpen()) co_return;
  const AdsManager* facade = AdsManager::Instance();
  if (!facade) co_return;
  if (facade->Banner == BannerType::SmallBanner) adlayer::ShowInHouse(&InHouseAdsController::BannerInHouse);
  if (facade->Banner == BannerType::LargeBanner)
    adlayer::ShowInHouse(&InHouseAdsController::LargeBannerInHouse);
}

// Sends one revenue event under the given name. Missing revenue is logged as 0.0, while null data
// or no service hub sends nothing.
void LevelPlayAdsManager::AdUnitRevenueCallBack(std::string_view adimpression, const ImpressionData* data) {
  kit::ServiceHub* services = kit::ServiceHub::Find();
  if (!data || !services) return;
  services->analytics().LogEvent(adimpression, {{"value", data->revenue.value_or(0.0)}, {"currency", "USD"}});
}

void LevelPlayAdsManager::AllAdsImpression(const ImpressionData* data) {
  AdUnitRevenueCallBack("all_ad_impression", data);
}

// Logs the detailed ad_impression event first, then the totals for the matching unit. An
// impression with adUnit "banner" sends four events: ad_impression, ad_impression_IS_Banner,
// all_ad_impression_Banner and all_ad_impression. A unit outside the table sends only the first.
void LevelPlayAdsManager::ImpressionSuccessEvent(const ImpressionData* impressionData) {
  kit::ServiceHub* services = kit::ServiceHub::Find();
  if (!impressionData || !services) return;
  const ImpressionData& d = *impressionData;
  services->analytics().LogEvent("ad_impression", {{"ad_platform", "ironSource"},
                                                   {"ad_source", d.adNetwork},
                                                   {"ad_unit_name", d.instanceName},
                                                   {"ad_format", d.adUnit},
                                                   {"currency", "USD"},
                                                   {"value", d.revenue.value_or(0.0)}});
  for (const UnitEvents& u : kUnitEvents) {
    if (d.adUnit != u.adUnit) continue;
    AdUnitRevenueCallBack(u.unitEvent, impressionData);
    AdUnitRevenueCallBack(u.formatEvent, impressionData);
    AllAdsImpression(impressionData);
  }
}

}  // namespace game
