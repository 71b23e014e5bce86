/*
 * Drives one ad network: banner views that replace each other in three slots, and full-screen ads
 * that are loaded first and shown later. Banner calls fill a BannerRequest and hand it to Request,
 * which wires the view's events and loads it; a failed load moves to the next fallback. A
 * full-screen load callback stores the ad and wires its handlers, and those handlers ask for the
 * next load when the show closes or fails. The ads configuration supplies the unit names,
 * LowMemory influences which are used, and CanShowAppOpen gates the ad shown on return to the
 * foreground.
 */
#include "game/ads/GoogleAdsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/WallClock.h"
#include "game/ads/AdLayer.h"
#include "game/ads/AdsConfigAndroid.h"
#include "game/ads/AdsConfigLoader.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DeviceTypeChecker.h"
#include "game/ads/LevelPlayAdsManager.h"
#include "game/ads/NativeAdsManager.h"
#include "game/inhouse/InHouseAdsController.h"
#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/ads_sdk/BannerView.h"
#include "kit/ads_sdk/FullScreenAds.h"
#include "kit/ads_sdk/MobileAdsSim.h"
#include "kit/services/ServiceHub.h"

namespace game {

using Slot = engine::InstanceSlot<GoogleAdsManager>;
using kit::ads::AdError;
using kit::ads::AdSize;
using kit::ads::AdValue;
using kit::ads::BannerView;

namespace {

// LargeBanner takes the full width on phones and tablets alike; the device type matters just for
// the other banner types.
AdSize BannerSizeFor(BannerType type) {
  if (type == BannerType::LargeBanner) return AdSize::AnchoredAdaptive(AdSize::FullWidth);
  return DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet ? AdSize::Custom(468, 90)
                                                                        : AdSize::Banner;
}

AdSize NativeSize() {
  return DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet ? AdSize::Custom(400, 400)
                                                                        : AdSize::MediumRectangle;
}

}  // namespace

// What differs between the banner requests; everything else they share.
struct GoogleAdsManager::BannerRequest {
  BannerSlot slot = BannerSlot::Main;
  std::string unit;
  AdSize size;
  kit::ads::AdPosition position = kit::ads::AdPosition::Top;
  // The texts are views, not copies, and the request is copied into listeners that run later, so
  // they must point at string literals or other storage that lasts.
  std::string_view requestLog;  // empty: none
  std::string_view loadedDebug = "Banner ad loaded.";
  std::string_view loadedLog;
  std::string_view failedDebug = "Banner ad failed to load with error: ";
  std::string_view failedLog;
  std::string_view openedLog;
  std::string_view closedDebug = "Banner ad closed.";
  // A paid event is logged under both of these names, and once more under the name shared by all
  // formats.
  std::string_view unitEvent;
  std::string_view formatEvent;
  bool collapsible = false;
  bool clearMemory = false;
  bool second = false;  // the main banner's second unit
};

GoogleAdsManager* GoogleAdsManager::Instance() { return Slot::GetOrFind(); }

void GoogleAdsManager::Awake() { Slot::ClaimFirst(this); }

void GoogleAdsManager::Start() {
  kit::ads::AdsSimulator::Get().networkA().SetIOSAppPauseOnBackground(true);
  // Until the configuration is set, UnitFor returns an empty string and the full-screen loads stop
  // before reaching the network.
  if (AdsConfigLoader* loader = AdsConfigLoader::Instance()) ads = loader->adsConfigAndroid;
}

// Releases the app-state subscription together with the component.
void GoogleAdsManager::OnDestroy() { appState_.Reset(); }

// A clock set from outside replaces the wall clock, which lets app-open expiry be driven without
// waiting.
std::chrono::system_clock::time_point GoogleAdsManager::Now() const {
  return clock ? clock() : engine::WallClock::Now();
}

// The comparison is strict: a device with exactly deviceMemNeeded is not low. Without a facade the
// answer is false, so the normal units are used.
bool GoogleAdsManager::LowMemory() const {
  const AdsManager* facade = AdsManager::Instance();
  return facade && facade->deviceMem < facade->deviceMemNeeded;
}

// Messages sent through here appear in debug mode only; the direct Log calls elsewhere in the
// class do not depend on it.
void GoogleAdsManager::Print(std::string_view str) const {
  if (DebugMode) engine::Log::Info(str);
}

// --- Initialisation. ---

void GoogleAdsManager::InitializeAdmob(bool /*state*/) {
  kit::ads::MobileAdsSim& sdk = kit::ads::AdsSimulator::Get().networkA();
  kit::ads::RequestConfiguration config;
  config.testDeviceIds = {"SIMULATOR"};
  config.tagForChildDirectedTreatment = kit::ads::ChildDirectedTreatment::Unspecified;
  sdk.SetRequestConfiguration(config);
  engine::Ref<GoogleAdsManager> self(this);
  sdk.Initialize([self](const kit::ads::InitializationStatus&) {
    if (GoogleAdsManager* me = self.get()) me->Print("Initialization complete.");
    // Find is used instead of Get because the callback may run when the simulator no longer
    // exists, and null is handled.
    if (kit::ads::AdsSimulator* sim = kit::ads::AdsSimulator::Find()) sim->networkA().RunOnMainThread([] {});
  });
}

void GoogleAdsManager::Init(bool state) {
  InitializeAdmob(state);
  InitializeAppOpen();
}

void GoogleAdsManager::InitializeAppOpen() {
  kit::ads::MobileAdsSim& sdk = kit::ads::AdsSimulator::Get().networkA();
  engine::Ref<GoogleAdsManager> self(this);
  // appState_ keeps the subscription made by the latest call, so a repeated Init stores a new one
  // in place of the old.
  appState_ = sdk.appStateNotifier().AppStateChanged.AddScopedListener([self](kit::ads::AppState state) {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    me->Print(fmt::format("App State is {}", kit::ads::AppStateName(state)));
    kit::ads::AdsSimulator* sim = kit::ads::AdsSimulator::Find();
    if (!sim) return;
    // The work is handed to the main thread, so the component and the flag are checked there
    // again: either may have changed since the state event was raised.
    sim->networkA().RunOnMainThread([self, state] {
      GoogleAdsManager* adapter = self.get();
      // Opening an interstitial, rewarded or app-open ad clears CanShowAppOpen, so returning to
      // the foreground from one of them does not bring up an app-open ad as well.
      if (!adapter || state != kit::ads::AppState::Foreground || !adapter->CanShowAppOpen) return;
      if (AdsManager* facade = AdsManager::Instance()) facade->ShowAppOpenAd();
    });
  });
}

// --- Banners. ---

void GoogleAdsManager::HideBannerInHouse() const {
  adlayer::HideInHouse(&InHouseAdsController::BannerInHouse);
  adlayer::HideInHouse(&InHouseAdsController::LargeBannerInHouse);
}

void GoogleAdsManager::HideNativeInHouse() const {
  adlayer::HideInHouse(&InHouseAdsController::NativeInHouse);
}

namespace {
// Under the "hide" behaviour an existing view is shown again; otherwise a fresh one is requested.
void ShowOrRequest(const std::shared_ptr<BannerView>& view, bool keepExisting,
                   const std::function<void()>& request) {
  if (keepExisting && view) {
    view->Show();
  } else {
    // An old view is not destroyed here; Request does that once its gate check has passed, so a
    // closed gate leaves the old view as it was.
    request();
  }
}
// The pointer is null afterwards, so a second call does nothing and the next show has to request a
// new view.
void DestroyView(std::shared_ptr<BannerView>& view) {
  if (view) view->Destroy();
  view.reset();
}
// Without a facade this is false, and showing a banner then means a new request.
bool KeepsBanners() {
  const AdsManager* facade = AdsManager::Instance();
  return facade && facade->BannerBehaviourOnHide == BannerBehavior::HideBanner;
}
}  // namespace

// The in-house banners are hidden at once, without waiting for the network's ad to load.
void GoogleAdsManager::ShowBanner() {
  ShowOrRequest(bannerView, KeepsBanners(), [this] { RequestBanner(); });
  HideBannerInHouse();
}

// The view stays in its slot, which is what lets ShowBanner bring it back without a new load when
// banners are kept on hide.
void GoogleAdsManager::HideBanner() {
  if (bannerView) bannerView->Hide();
  HideBannerInHouse();
}

void GoogleAdsManager::DestroyBanner() {
  DestroyView(bannerView);
  HideBannerInHouse();
}

void GoogleAdsManager::ShowCollapsibleBanner() {
  ShowOrRequest(bannercollapsible, KeepsBanners(), [this] { RequestCollapsibleBanner(); });
  HideBannerInHouse();
}

void GoogleAdsManager::HideCollapsibleBanner() {
  if (bannercollapsible) bannercollapsible->Hide();
  HideBannerInHouse();
}

void GoogleAdsManager::DestroyCollapsibleBanner() {
  DestroyView(bannercollapsible);
  HideBannerInHouse();
}

void GoogleAdsManager::ShowNativeBanner() {
  const AdsManager* facade = AdsManager::Instance();
  // Native ads follow their own hide setting, separate from the one KeepsBanners reads for the two
  // banner slots.
  const bool keep = facade && facade->NativeBehaviourOnHide == NativeBehavior::HideNative;
  ShowOrRequest(nativeBanner, keep, [this] { RequestNativeBanner(); });
  HideNativeInHouse();
}

void GoogleAdsManager::HideNativeBanner() {
  if (nativeBanner) nativeBanner->Hide();
  HideNativeInHouse();
}

void GoogleAdsManager::DestroyNativeBanner() {
  DestroyView(nativeBanner);
  HideNativeInHouse();
}

// True as soon as a view exists, even while it is still loading or is hidden; it does not mean
// that an ad is visible.
bool GoogleAdsManager::NativeStatus() const { return static_cast<bool>(nativeBanner); }

GoogleAdsManager::BannerRequest GoogleAdsManager::MainBannerRequest(bool second) const {
  const AdsManager* facade = AdsManager::Instance();
  BannerRequest r;
  r.slot = BannerSlot::Main;
  // No configuration gives an empty unit. Otherwise LowBanner is used for the second request and
  // on low memory, and BannerID for the rest, so on a low-memory device the first and second
  // requests name the same unit.
  r.unit = !ads ? std::string{} : second || LowMemory() ? ads->LowBanner : ads->BannerID;
  r.size = BannerSizeFor(facade ? facade->Banner : BannerType::None);
  r.position = facade && facade->bannerPosition == BannerPosition::Bottom ? kit::ads::AdPosition::Bottom
                                                                          : kit::ads::AdPosition::Top;
  r.unitEvent = "ad_impression_Admob_Banner";
  r.formatEvent = "all_ad_impression_Banner";
  r.second = second;
  if (second) {
    r.requestLog = "pelda => Requsting Admob Second Banner";
    r.loadedLog = "pelda => Admob Second Banner Loaded";
    r.failedLog = "pelda => Admob Second Banner Failed";
    r.openedLog = "pelda => Admob Second Banner Show";
  } else {
    r.requestLog = "pelda => Requsting Admob First Banner";
    r.loadedLog = "pelda => Admob First Banner Loaded";
    r.failedLog = "pelda => Admob First Banner Failed";
    r.openedLog = "pelda =>Admob First Banner Showed";
    // Unused assets are unloaded for the first request but not for the second, which follows soon
    // after it as a fallback.
    r.clearMemory = true;
  }
  return r;
}

void GoogleAdsManager::RequestBanner() {
  const AdsManager* facade = AdsManager::Instance();
  // The request is built before the type check because its log text is needed even when the banner
  // type is None; in that case the line is logged if the gate is open, and no view is touched.
  const BannerRequest r = MainBannerRequest(false);
  if (!facade || facade->Banner == BannerType::None) {
    if (adlayer::BannerGateOpen()) engine::Log::Info(r.requestLog);
    return;
  }
  Request(r);
}

// Middle step of the main banner's fallback: the first unit's failed load leads here, and a failed
// load here leads to BannerFailure, which turns to LevelPlay.
void GoogleAdsManager::RequestSecondBanner() {
  const AdsManager* facade = AdsManager::Instance();
  if (!facade || facade->Banner == BannerType::None) return;
  Request(MainBannerRequest(true));
}

void GoogleAdsManager::RequestCollapsibleBanner() {
  const AdsManager* facade = AdsManager::Instance();
  const BannerType type = facade ? facade->collapsibleBanner : BannerType::None;
  BannerRequest r;
  r.slot = BannerSlot::Collapsible;
  r.unit = ads ? ads->CollapsibleBannerID : std::string{};
  r.size = BannerSizeFor(type);
  // The facade's value is cast straight to AdPosition, so its numbering must match the network's
  // enum. The 0 used without a facade has no effect, because the type is then None and nothing is
  // requested.
  r.position = static_cast<kit::ads::AdPosition>(facade ? facade->collapsibleBannerPosition : 0);
  r.requestLog = "pelda => Requsting Admob Collapsible Banner";
  r.loadedDebug = "Collapsible Banner ad loaded.";
  r.loadedLog = "pelda => Admob Collapsible Banner Loaded";
  r.failedDebug = "Collapsible Banner ad failed to load with error: ";
  r.failedLog = "pelda => Admob Collapsible Banner Failed";
  r.openedLog = "pelda =>Admob Collapsible Banner Showed";
  r.closedDebug = "Collapsible Banner ad closed.";
  r.unitEvent = "ad_impression_Admob_Collapsible_Banner";
  r.formatEvent = "all_ad_impression_Collapsible_Banner";
  r.collapsible = true;
  r.clearMemory = true;
  if (type == BannerType::None) return;
  Request(r);
}

void GoogleAdsManager::RequestNativeBanner() {
  const AdsManager* facade = AdsManager::Instance();
  BannerRequest r;
  r.slot = BannerSlot::Native;
  // Low memory changes the unit but not the size, which depends on the device type alone.
  r.unit = ads ? (LowMemory() ? ads->LowNativeBanner : ads->NativeBanner) : std::string{};
  r.size = NativeSize();
  r.position = static_cast<kit::ads::AdPosition>(facade ? facade->nativeAdsPosition : 4);
  r.unitEvent = "ad_impression_Admob_N_Banner";
  r.formatEvent = "all_ad_impression_N_Banner";
  Request(r);
}

// Uses LowNativeBanner and the bottom-left corner whatever the memory state or the facade's
// position setting.
void GoogleAdsManager::RequestSecondNativeBanner() {
  BannerRequest r;
  r.slot = BannerSlot::Native;
  r.unit = ads ? ads->LowNativeBanner : std::string{};
  r.size = NativeSize();
  r.position = kit::ads::AdPosition::BottomLeft;
  r.unitEvent = "ad_impression_Admob_N_Banner";
  r.formatEvent = "all_ad_impression_N_Banner";
  Request(r);
}

// Common path of all banner kinds: check the gate, take over the slot, attach the listeners, then
// load. The slot decides which gate applies, which member holds the view and which fallback
// follows a failure.
void GoogleAdsManager::Request(const BannerRequest& r) {
  // A closed gate returns before anything changes: nothing is logged, no fallback starts and the
  // slot keeps its current view.
  if (!(r.slot == BannerSlot::Native ? adlayer::NativeGateOpen() : adlayer::BannerGateOpen())) return;
  if (!r.requestLog.empty()) engine::Log::Info(r.requestLog);
  const auto failure = [this, slot = r.slot] {
    switch (slot) {
      case BannerSlot::Main: StartCoroutine(BannerFailure()); break;
      case BannerSlot::Collapsible: StartCoroutine(CollapsibleFailure()); break;
      case BannerSlot::Native: StartCoroutine(NativeFailure()); break;
    }
  };
  if (r.unit.empty()) failure();
  if (r.clearMemory) ClearMemory();

  // This is a reference to the member itself, so assigning to it below fills the slot.
  std::shared_ptr<BannerView>& view = r.slot == BannerSlot::Main          ? bannerView
                                      : r.slot == BannerSlot::Collapsible ? bannercollapsible
                                                                          : nativeBanner;
  // The previous view is destroyed before its pointer is overwritten; otherwise the slot would
  // lose its handle on a view that could still be on screen.
  if (view) view->Destroy();
  view = BannerView::Create(r.unit, r.size, r.position);

  engine::Ref<GoogleAdsManager> self(this);
  // The caller's request is a local that is gone by the time the events fire, so the listeners
  // capture this copy.
  const BannerRequest req = r;
  // Listeners are attached before LoadAd at the end of the method, so an event raised during the
  // load call itself is not missed.
  view->OnBannerAdLoaded.AddListener([self, req] {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    me->Print(req.loadedDebug);
    // A native ad has its own place on screen, so its arrival leaves the in-house banners and
    // LevelPlay's banner alone.
    if (req.slot == BannerSlot::Native) {
      me->HideNativeInHouse();
      return;
    }
    if (req.second && !req.loadedLog.empty()) engine::Log::Info(req.loadedLog);
    me->HideBannerInHouse();
    // LevelPlay's banner may be showing from an earlier BannerFailure; it is hidden so that two
    // networks' banners are not up together.
    if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
    if (!req.second && !req.loadedLog.empty()) engine::Log::Info(req.loadedLog);
  });
  view->OnBannerAdLoadFailed.AddListener([self, req](const AdError& error) {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    if (req.second) engine::Log::Info(req.failedLog);
    me->Print(fmt::format("{}{}", req.failedDebug, error.GetMessage()));
    // Fallbacks by slot: a collapsible banner that fails asks for the main banner, whose first
    // unit falls back to the second, and that one to LevelPlay. With all three units failing, the
    // order is collapsible, first, second, then BannerFailure. A native ad goes straight to
    // NativeFailure.
    switch (req.slot) {
      case BannerSlot::Main:
        if (req.second) {
          me->StartCoroutine(me->BannerFailure());
        } else {
          engine::Log::Info(req.failedLog);
          // Past its gate check this call destroys the view whose event is being handled and puts
          // a new one in the slot, so nothing after it here should use the old view.
          me->RequestSecondBanner();
        }
        break;
      case BannerSlot::Collapsible:
        engine::Log::Info(req.failedLog);
        me->RequestBanner();
        break;
      case BannerSlot::Native: me->StartCoroutine(me->NativeFailure()); break;
    }
  });
  view->OnAdFullScreenContentOpened.AddListener([self, req] {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    me->Print("Banner ad opening.");
    if (!req.openedLog.empty()) engine::Log::Info(req.openedLog);
  });
  view->OnAdFullScreenContentClosed.AddListener([self, req] {
    if (GoogleAdsManager* me = self.get()) me->Print(req.closedDebug);
  });
  view->OnAdPaid.AddListener([self, req](const AdValue& value) {
    if (GoogleAdsManager* me = self.get())
      me->Print(fmt::format("{} (currency: {}, value: {}", "Banner ad received a paid event.",
                            value.currencyCode, value.valueMicros));
    // Revenue is reported even if the component has gone; only the debug line needs it.
    AdUnitRevenueCallBack(req.unitEvent, &value);
    AdUnitRevenueCallBack(req.formatEvent, &value);
    AllAdsImpression(&value);
  });
  // The collapsible slot differs from the others in this one extra; it asks for the banner to
  // collapse towards the bottom.
  view->LoadAd(r.collapsible ? kit::ads::AdRequest{{{"collapsible", "bottom"}}, {}} : CreateAdRequest());
}

// The wait moves the clean-up out of the event that reported the failure, so the view is not
// destroyed inside its own listener. After the wait the slot is read afresh, and LevelPlay is
// asked to show its banner in place of the one removed.
engine::Coroutine GoogleAdsManager::BannerFailure() {
  co_await engine::WaitForSecondsRealtime{0.1f};
  HideBanner();
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->ShowBanner();
}

// Clears the collapsible slot and nothing more: no other network or in-house banner is shown from
// here.
engine::Coroutine GoogleAdsManager::CollapsibleFailure() {
  co_await engine::WaitForSecondsRealtime{0.1f};
  if (bannercollapsible) {
    bannercollapsible->Hide();
    bannercollapsible->Destroy();
  }
  bannercollapsible.reset();
}

engine::Coroutine GoogleAdsManager::NativeFailure() {
  co_await engine::WaitForSecondsRealtime{0.1f};
  if (nativeBanner) {
    nativeBanner->Hide();
    nativeBanner->Destroy();
  }
  nativeBanner.reset();
  // The gate is asked again because it may have closed during the wait; the in-house native ad
  // then stays hidden.
  if (adlayer::NativeGateOpen()) adlayer::ShowInHouse(&InHouseAdsController::NativeInHouse);
}

// --- Full-screen formats. ---

kit::ads::AdRequest GoogleAdsManager::CreateAdRequest() { return {}; }

void GoogleAdsManager::ClearMemory() { engine::Resources::UnloadUnusedAssets(); }

// An empty result means that there is nothing to load. Interstitial, app-open and banner units
// have a low-memory variant; the two rewarded formats have none, and their Load and Show methods
// return early on low memory instead.
std::string GoogleAdsManager::UnitFor(kit::ads::AdFormat format) const {
  if (!ads) return {};
  const bool low = LowMemory();
  switch (format) {
    case kit::ads::AdFormat::Interstitial: return low ? ads->LowInterstitialID : ads->InterstitialID;
    case kit::ads::AdFormat::Rewarded: return ads->RewardedID;
    case kit::ads::AdFormat::RewardedInterstitial: return ads->RewardedInterstitial;
    case kit::ads::AdFormat::AppOpen: return low ? ads->LowAppOpenID : ads->AppOpenID;
    case kit::ads::AdFormat::Banner: return low ? ads->LowBanner : ads->BannerID;
  }
  return {};
}

void GoogleAdsManager::KeepWhileShown(const std::shared_ptr<kit::ads::FullScreenAd>& ad) {
  // A network may still report a reward after the close, even after the next ad has started: the
  // last few shown ads stay reachable, which bounds what is kept.
  constexpr std::size_t kKept = 4;
  onScreen_.push_back(ad);
  while (onScreen_.size() > kKept) {
    // The callback is erased while the ad still exists, because the map is keyed by the ad's
    // address: an entry left behind could be taken for that of a later ad at the same address.
    // With four ads kept, the fifth show drops the first ad and its callback.
    showCallbacks_.erase(onScreen_.front().get());
    onScreen_.erase(onScreen_.begin());
  }
}

namespace {
// An ad object the adapter forgets is destroyed, unless it is on screen: its show goes on.
template <typename Ad>
void Retire(std::shared_ptr<Ad>& ad, const std::vector<std::shared_ptr<kit::ads::FullScreenAd>>& onScreen) {
  if (!ad) return;
  // Ads are compared by identity. The list holds the last few shown ads, closed ones included, so
  // a recently closed ad also escapes Destroy here and just loses this owner.
  const bool shown = std::any_of(onScreen.begin(), onScreen.end(), [&](const auto& s) { return s == ad; });
  if (!shown) ad->Destroy();
  ad.reset();
}
}  // namespace

// The stored ad is let go before the new request, whether or not there is a unit, so
// isInterstitialLoaded is false until the callback delivers another.
void GoogleAdsManager::LoadInterstitialAd() {
  const std::string unit = UnitFor(kit::ads::AdFormat::Interstitial);
  if (unit.empty()) {
    Retire(interstitialAd, onScreen_);
    return;
  }
  Retire(interstitialAd, onScreen_);
  engine::Ref<GoogleAdsManager> self(this);
  kit::ads::InterstitialAd::Load(
      unit, CreateAdRequest(),
      [self](const std::shared_ptr<kit::ads::InterstitialAd>& ad, const std::optional<AdError>& error) {
        GoogleAdsManager* me = self.get();
        if (!me) return;
        if (error || !ad) {
          me->Print(error ? "Interstitial ad failed to load with error: " + error->GetMessage()
                          : std::string("Interstitial ad failed to load."));
          return;
        }
        me->Print("Interstitial ad loaded.");
        // Another load may have finished since this one began; its ad is retired here instead of
        // being overwritten without Destroy.
        Retire(me->interstitialAd, me->onScreen_);
        me->interstitialAd = ad;
        me->WireInterstitial(ad);
      });
}

// Attaches the handlers to one loaded ad. They belong to that ad, so each newly loaded ad has to
// pass through here before it is shown.
void GoogleAdsManager::WireInterstitial(const std::shared_ptr<kit::ads::InterstitialAd>& ad) {
  engine::Ref<GoogleAdsManager> self(this);
  ad->OnAdFullScreenContentOpened.AddListener([self] {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    me->Print("Interstitial ad opening.");
    me->CanShowAppOpen = false;
    adlayer::Event("ADMOB_Inter_Shown");
  });
  ad->OnAdFullScreenContentClosed.AddListener([self] {
    if (GoogleAdsManager* me = self.get()) me->Print("Interstitial ad closed.");
    // The next load goes through the facade, not this class, and is asked for even if this
    // component is gone. A failed show does the same, so one bad ad does not leave the game
    // without a replacement.
    if (AdsManager* facade = AdsManager::Instance()) facade->LoadAd();
    adlayer::Event("ADMOB_Inter_End");
  });
  ad->OnAdFullScreenContentFailed.AddListener([self](const AdError& error) {
    if (GoogleAdsManager* me = self.get())
      me->Print("Interstitial ad failed to show with error: " + error.GetMessage());
    if (AdsManager* facade = AdsManager::Instance()) facade->LoadAd();
    adlayer::Event("ADMOB_Inter_Error");
  });
  ad->OnAdImpressionRecorded.AddListener([self] {
    if (GoogleAdsManager* me = self.get()) me->Print("Interstitial ad recorded an impression.");
  });
  ad->OnAdClicked.AddListener([self] {
    if (GoogleAdsManager* me = self.get()) me->Print("Interstitial ad recorded a click.");
  });
  ad->OnAdPaid.AddListener([self](const AdValue& value) {
    if (GoogleAdsManager* me = self.get())
      me->Print(fmt::format("{} (currency: {}, value: {}", "Interstitial ad received a paid event.",
                            value.currencyCode, value.valueMicros));
    AdUnitRevenueCallBack("ad_impression_Admob_inter", &value);
    AdUnitRevenueCallBack("all_ad_impression_Inter", &value);
    AllAdsImpression(&value);
  });
}

void GoogleAdsManager::ShowInterstitialAd() {
  if (!isInterstitialLoaded()) return;
  // The ad is recorded before Show, so a load started by its own handlers finds it in the list and
  // retires it without destroying it.
  KeepWhileShown(interstitialAd);
  interstitialAd->Show();
}

// The ad itself is asked whether it can be shown; the rewarded formats rely on flags kept by this
// class instead.
bool GoogleAdsManager::isInterstitialLoaded() const { return interstitialAd && interstitialAd->CanShowAd(); }

void GoogleAdsManager::LoadRewardedAd() {
  if (LowMemory()) return;
  // The low-memory check comes first, so a low device keeps whatever ad it holds. RewardedLoaded
  // is not cleared here, but isRewardedLoaded also tests the pointer, which is null until the new
  // ad arrives.
  Retire(rewardedAd, onScreen_);
  const std::string unit = UnitFor(kit::ads::AdFormat::Rewarded);
  if (unit.empty()) return;
  engine::Ref<GoogleAdsManager> self(this);
  kit::ads::RewardedAd::Load(
      unit, CreateAdRequest(),
      [self](const std::shared_ptr<kit::ads::RewardedAd>& ad, const std::optional<AdError>& error) {
        GoogleAdsManager* me = self.get();
        if (!me) return;
        if (error || !ad) {
          me->Print(error ? "Rewarded ad failed to load with error: " + error->GetMessage()
                          : std::string("Rewarded ad failed to load."));
          me->RewardedLoaded = false;
          return;
        }
        me->Print("Rewarded ad loaded.");
        Retire(me->rewardedAd, me->onScreen_);
        me->rewardedAd = ad;
        me->RewardedLoaded = true;
        me->WireRewarded(ad, false);
      });
}

// The current ad is kept while the new one loads and is retired when that succeeds. A failed load
// or an empty unit clears the flag, so the ad still held is no longer offered.
void GoogleAdsManager::LoadRewardedInterstitialAd() {
  if (LowMemory()) return;
  const std::string unit = UnitFor(kit::ads::AdFormat::RewardedInterstitial);
  if (unit.empty()) {
    RewardedInterstitialLoaded = false;
    return;
  }
  engine::Ref<GoogleAdsManager> self(this);
  kit::ads::RewardedInterstitialAd::Load(
      unit, CreateAdRequest(),
      [self](const std::shared_ptr<kit::ads::RewardedInterstitialAd>& ad,
             const std::optional<AdError>& error) {
        GoogleAdsManager* me = self.get();
        if (!me) return;
        if (error || !ad) {
          me->Print(error ? "Rewarded intersitial ad failed to load with error: " + error->GetMessage()
                          : std::string("Rewarded intersitial ad failed to load."));
          me->RewardedInterstitialLoaded = false;
          return;
        }
        me->Print("Rewarded interstitial ad loaded.");
        Retire(me->rewardedInterstitialAd, me->onScreen_);
        me->rewardedInterstitialAd = ad;
        me->RewardedInterstitialLoaded = true;
        me->WireRewarded(ad, true);
      });
}

// Rewarded and rewarded-interstitial ads share their handlers; only texts, flags and names differ.
void GoogleAdsManager::WireRewarded(const std::shared_ptr<kit::ads::FullScreenAd>& ad, bool interstitial) {
  struct Texts {
    std::string_view opening, closed, failed, impression, click, paid, unitEvent, formatEvent;
  };
  static constexpr Texts kRewarded{"Rewarded ad opening.",
                                   "Rewarded ad closed.",
                                   "Rewarded ad failed to show with error: ",
                                   "Rewarded ad recorded an impression.",
                                   "Rewarded ad recorded a click.",
                                   "Rewarded ad received a paid event.",
                                   "ad_impression_Admob_Rewarded",
                                   "all_ad_impression_Rewarded"};
  static constexpr Texts kRewardedInter{"Rewarded intersitial ad opening.",
                                        "Rewarded intersitial ad closed.",
                                        "Rewarded intersitial ad failed to show with error: ",
                                        "Rewarded intersitial ad recorded an impression.",
                                        "Rewarded intersitial ad recorded a click.",
                                        "Rewarded intersitial ad received a paid event.",
                                        "ad_impression_Admob_Rewrded_inter",
                                        "all_ad_impression_Rewrded_inter"};
  // The listeners keep a reference to the chosen table long after this method returns; that works
  // because both tables are static.
  const Texts& t = interstitial ? kRewardedInter : kRewarded;
  engine::Ref<GoogleAdsManager> self(this);
  // Returns a reference to the flag of the right format, so one set of handlers can clear either
  // of them.
  const auto flag = [interstitial](GoogleAdsManager& me) -> bool& {
    return interstitial ? me.RewardedInterstitialLoaded : me.RewardedLoaded;
  };
  ad->OnAdFullScreenContentOpened.AddListener([self, &t, flag] {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    me->Print(t.opening);
    // Cleared on opening, so an ad already on screen is not reported as ready for a second show.
    flag(*me) = false;
    me->CanShowAppOpen = false;
    adlayer::Event("ADMOB_Rewarded_Shown");
  });
  ad->OnAdFullScreenContentClosed.AddListener([self, &t, flag] {
    if (GoogleAdsManager* me = self.get()) {
      me->Print(t.closed);
      // Cleared before LoadAd is called below; in the reverse order, a load that finished at once
      // would have its new flag wiped.
      flag(*me) = false;
    }
    if (AdsManager* facade = AdsManager::Instance()) facade->LoadAd();
    adlayer::Event("ADMOB_Rewarded_End");
  });
  // The failure answers the callback of this ad's own show, not of a later one.
  std::weak_ptr<kit::ads::FullScreenAd> weakAd = ad;
  // The ad owns this listener, so capturing a shared pointer to the same ad would form a cycle and
  // keep it alive for good; hence the weak one.
  ad->OnAdFullScreenContentFailed.AddListener([self, &t, flag, weakAd](const AdError& error) {
    GoogleAdsManager* me = self.get();
    if (me) {
      me->Print(fmt::format("{}{}", t.failed, error.GetMessage()));
      flag(*me) = false;
      // If the ad has gone, the lookup uses null, which is not a key in the map, because entries
      // are added for existing ads. The callback then simply is not found.
      auto it = me->showCallbacks_.find(weakAd.lock().get());
      if (it != me->showCallbacks_.end() && it->second) it->second(false);
    }
    if (AdsManager* facade = AdsManager::Instance()) facade->LoadAd();
    adlayer::Event("ADMOB_Reward_Error");
  });
  ad->OnAdImpressionRecorded.AddListener([self, &t] {
    if (GoogleAdsManager* me = self.get()) me->Print(t.impression);
  });
  ad->OnAdClicked.AddListener([self, &t] {
    if (GoogleAdsManager* me = self.get()) me->Print(t.click);
  });
  ad->OnAdPaid.AddListener([self, &t](const AdValue& value) {
    if (GoogleAdsManager* me = self.get())
      me->Print(fmt::format("{} (currency: {}, value: {}", t.paid, value.currencyCode, value.valueMicros));
    AdUnitRevenueCallBack(t.unitEvent, &value);
    AdUnitRevenueCallBack(t.formatEvent, &value);
    AllAdsImpression(&value);
  });
}

// The callback receives true when the ad grants its reward, and false when no ad is ready or the
// ad fails to show. The false for a failed show comes from the handler in WireRewarded, by way of
// showCallbacks_.
void GoogleAdsManager::ShowRewardedAd(const std::function<void(bool)>& callback) {
  if (LowMemory()) return;
  rewardCallback = callback;
  if (!rewardedAd || !RewardedLoaded) {
    if (callback) callback(false);
    return;
  }
  // This local pointer keeps the ad alive through the call to Show, even if a handler replaces or
  // resets rewardedAd meanwhile.
  std::shared_ptr<kit::ads::RewardedAd> ad = rewardedAd;
  KeepWhileShown(ad);
  // KeepWhileShown comes first because it may erase old entries; this one is then added for an ad
  // that onScreen_ keeps alive.
  showCallbacks_[ad.get()] = callback;
  engine::Ref<GoogleAdsManager> self(this);
  // The callback is captured, not read from rewardCallback, so a late reward still answers the
  // caller of this show after a later show has overwritten the member.
  ad->Show([self, callback](const kit::ads::Reward& reward) {
    if (GoogleAdsManager* me = self.get())
      me->Print(fmt::format("Rewarded ad granted a reward: {}", reward.amount));
    if (callback) callback(true);
  });
}

bool GoogleAdsManager::isRewardedLoaded() const { return rewardedAd && RewardedLoaded; }

// Follows the same steps as ShowRewardedAd with its own ad and flag; both formats share
// rewardCallback, showCallbacks_ and the list of shown ads.
void GoogleAdsManager::ShowRewardedInterstitialAd(const std::function<void(bool)>& callback) {
  if (LowMemory()) return;
  rewardCallback = callback;
  if (!rewardedInterstitialAd || !RewardedInterstitialLoaded) {
    Print("Rewarded Interstitial ad is not ready yet.");
    if (callback) callback(false);
    return;
  }
  std::shared_ptr<kit::ads::RewardedInterstitialAd> ad = rewardedInterstitialAd;
  KeepWhileShown(ad);
  showCallbacks_[ad.get()] = callback;
  engine::Ref<GoogleAdsManager> self(this);
  ad->Show([self, callback](const kit::ads::Reward& reward) {
    if (GoogleAdsManager* me = self.get())
      me->Print(fmt::format("Rewarded interstitial granded a reward: {}", reward.amount));
    if (callback) callback(true);
  });
}

bool GoogleAdsManager::isRewardedInterLoaded() const {
  return rewardedInterstitialAd && RewardedInterstitialLoaded;
}

// The expiry is strict: at exactly appOpenExpireTime the ad no longer counts as available, even if
// the network would still show it.
bool GoogleAdsManager::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->CanShowAd() && Now() < appOpenExpireTime;
}

void GoogleAdsManager::DestroyAppOpenAd() { Retire(appOpenAd, onScreen_); }

void GoogleAdsManager::LoadAppOpenAd() {
  Print("Requesting App Open ad.");
  engine::Log::Info("pelda => Requsting...AppOpenAd");
  ClearMemory();
  // An ad that is still usable is kept and no request is sent, so repeated calls cost no extra
  // loads. An expired ad falls through and is retired before the new request.
  if (IsAppOpenAdAvailable()) return;
  DestroyAppOpenAd();
  const std::string unit = UnitFor(kit::ads::AdFormat::AppOpen);
  if (unit.empty()) return;
  engine::Ref<GoogleAdsManager> self(this);
  kit::ads::AppOpenAd::Load(
      unit, CreateAdRequest(),
      [self](const std::shared_ptr<kit::ads::AppOpenAd>& ad, const std::optional<AdError>& error) {
        GoogleAdsManager* me = self.get();
        if (!me) return;
        if (error || !ad) {
          me->Print(error ? "App open ad failed to load with error: " + error->GetMessage()
                          : std::string("App open ad failed to load."));
          return;
        }
        me->Print("App Open ad loaded. Please background the app and return.");
        Retire(me->appOpenAd, me->onScreen_);
        me->appOpenAd = ad;
        // The lifetime runs from the moment the ad arrives, not from the request, so a slow load
        // does not shorten it.
        me->appOpenExpireTime = me->Now() + APPOPEN_TIMEOUT;
        me->WireAppOpen(ad);
      });
}

void GoogleAdsManager::WireAppOpen(const std::shared_ptr<kit::ads::AppOpenAd>& ad) {
  engine::Ref<GoogleAdsManager> self(this);
  ad->OnAdFullScreenContentOpened.AddListener([self] {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    me->Print("App open ad opened.");
    me->CanShowAppOpen = false;
    // Both networks' banners are hidden while the app-open ad is up; the close and failure
    // handlers bring a banner back through the facade.
    me->HideBanner();
    if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
    engine::Log::Info("pelda => Banner Hide");
    adlayer::Event("ADMOB_AppOpen_Shown");
    engine::Log::Info("pelda => AppOpen Loaded And Open");
  });
  ad->OnAdFullScreenContentClosed.AddListener([self] {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    engine::Log::Info("pelda => Loading...AppOpen Closed");
    // The shown ad is still in onScreen_ at this point, so when the reload retires it, it is not
    // destroyed in the middle of its own close event.
    me->LoadAppOpenAd();
    me->CanShowAppOpen = true;
    // The facade is asked, not this class's ShowBanner, so the choice of banner stays with it.
    if (AdsManager* facade = AdsManager::Instance()) facade->ShowBanner();
    adlayer::Event("ADMOB_AppOpen_End");
  });
  ad->OnAdFullScreenContentFailed.AddListener([self](const AdError& error) {
    GoogleAdsManager* me = self.get();
    if (!me) return;
    engine::Log::Info("pelda => Loading...AppOpen Failed");
    me->Print("App open ad failed to show with error: " + error.GetMessage());
    me->LoadAppOpenAd();
    if (AdsManager* facade = AdsManager::Instance()) facade->ShowBanner();
    adlayer::Event("ADMOB_AppOpen_Error");
  });
  ad->OnAdImpressionRecorded.AddListener([self] {
    if (GoogleAdsManager* me = self.get()) me->Print("App open ad recorded an impression.");
  });
  ad->OnAdClicked.AddListener([self] {
    if (GoogleAdsManager* me = self.get()) me->Print("App open ad recorded a click.");
  });
  ad->OnAdPaid.AddListener([self](const AdValue& value) {
    if (GoogleAdsManager* me = self.get())
      me->Print(fmt::format("{} (currency: {}, value: {}", "App open ad received a paid event.",
                            value.currencyCode, value.valueMicros));
    AdUnitRevenueCallBack("ad_impression_Admob_AppOpen", &value);
    AdUnitRevenueCallBack("all_ad_impression_AppOpen", &value);
    AllAdsImpression(&value);
  });
}

void GoogleAdsManager::ShowAppOpenAd() {
  CanShowAppOpen = false;
  if (!IsAppOpenAdAvailable()) return;
  // Keeping the ad before Show matters because its close and failure handlers call LoadAppOpenAd,
  // which may retire the ad they belong to.
  KeepWhileShown(appOpenAd);
  appOpenAd->Show();
}

// --- Revenue. ---

void GoogleAdsManager::AdUnitRevenueCallBack(std::string_view adimpression, const AdValue* value) {
  // No value or no service hub means that the event is dropped silently. The amount arrives in
  // millionths: 12,500 micros are reported as 0.0125.
  if (!value) return;
  kit::ServiceHub* services = kit::ServiceHub::Find();
  if (!services) return;
  // The value is reported in single precision, as the dashboards have always received it.
  const float amount = static_cast<float>(value->valueMicros) / 1000000.0f;
  services->analytics().LogEvent(adimpression, {{"value", static_cast<double>(amount)}, {"currency", "USD"}});
}

// Adds the total across formats. One paid event is therefore logged three times with the same
// amount, under the unit, format and total names, so adding those names together would count it
// three times.
void GoogleAdsManager::AllAdsImpression(const AdValue* value) {
  AdUnitRevenueCallBack("all_ad_impression", value);
}

}  // namespace game
