#include "game/ads/AdsManager.h"

#include <fmt/chrono.h>

#include <array>
#include <cctype>
#include <chrono>
#include <memory>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdLayer.h"
#include "game/ads/AdsConfigLoader.h"
#include "game/ads/GoogleAdsManager.h"
#include "game/ads/LevelPlayAdsManager.h"
#include "game/inhouse/InHouseAdsController.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"
#include "kit/popup/MessageBox.h"
#include "kit/services/ServiceHub.h"

namespace game {

using InstanceOf = engine::InstanceSlot<AdsManager>;

namespace {

constexpr std::array<int32_t, 4> kMemoryThresholds{0, 1500, 2500, 3500};
constexpr std::array<std::string_view, 7> kBannedCountries{"ru", "cu", "ir", "kp", "sd", "sy", "ua"};

bool Blank(std::string_view s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// The reward of one shown ad pays once: networks may report it twice, or after the close.
std::function<void(bool)> ResultCallback(std::function<void()> rewardedAction) {
  auto paid = std::make_shared<bool>(false);
  return [paid, action = std::move(rewardedAction)](bool earned) {
    if (*paid) return;
    if (earned) {
      *paid = true;
      if (action) action();
      return;
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->WatchCompleteAdPopUp();
  };
}

}  // namespace

AdsManager* AdsManager::Instance() { return InstanceOf::GetOrFind(); }

void AdsManager::Awake() {
  InstanceOf::ClaimFirst(this);
  FetchRemoteConfig();
}

void AdsManager::Start() {
  StartCoroutine(StartUp());
  StartCoroutine(SetCountry());
}

engine::Coroutine AdsManager::StartUp() {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  engine::DontDestroyOnLoad(&gameObject());
  GetRam();
  engine::Prefs::SetInt(keys::EnableAds, 0);
  googleAdsManager = GoogleAdsManager::Instance();
  levelPlayAdsManager = LevelPlayAdsManager::Instance();

  co_await engine::WaitForSeconds{1.5f};
  Init();
  co_await engine::WaitForSeconds{0.5f};
  if (googleAdsManager) googleAdsManager->LoadAppOpenAd();
  co_await engine::WaitForSeconds{3};
  LoadInterstitialAds();
  engine::Prefs::SetInt(keys::EnableAds, 1);
  co_await engine::WaitForSeconds{3};
  ShowAppOpenAd();
  co_await engine::WaitForSeconds{2};
  ShowBanner();
  co_await engine::WaitForSeconds{4};
  LoadRewardedAds();
}

void AdsManager::FetchRemoteConfig() {
  engine::Log::Info("Remote => Fetching data...");
  kit::ServiceHub* services = kit::ServiceHub::Find();
  if (!services) {
    engine::Log::Error("Remote => Retrieval hasn't finished.");
    StartCoroutine(SetDefualtVlaue());
    return;
  }
  engine::Ref<AdsManager> self(this);
  services->remoteConfig().FetchAsync(std::chrono::seconds{0}, [self](const kit::FetchResult& result) {
    AdsManager* ads = self.get();
    kit::ServiceHub* hub = kit::ServiceHub::Find();
    if (!ads || !hub) return;
    kit::RemoteConfigService& remote = hub->remoteConfig();
    if (!result.completed) {
      engine::Log::Error("Remote => Retrieval hasn't finished.");
      ads->StartCoroutine(ads->SetDefualtVlaue());
      return;
    }
    const kit::RemoteConfigInfo& info = remote.Info();
    if (info.lastFetchStatus == kit::FetchStatus::Success) {
      remote.Activate();
      const std::string when =
          info.fetchTime
              ? fmt::format("{:%m/%d/%Y %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(*info.fetchTime))
              : std::string{};
      engine::Log::Info("Remote => Remote data loaded and ready for use. Last fetch time {}.", when);
      ads->interstitial_value = remote.GetString("interstitial");
      ads->rewarded_value = remote.GetString("rewarded");
      ads->StartCoroutine(ads->CheckNullValue());
      return;
    }
    engine::Log::Error("Remote => {} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus",
                       kit::FetchStatusName(info.lastFetchStatus));
    ads->StartCoroutine(ads->SetDefualtVlaue());
  });
}

engine::Coroutine AdsManager::SetDefualtVlaue() {
  co_await engine::WaitForSecondsRealtime{0.5f};
  interstitial_value = "AI";
  rewarded_value = "AI";
}

engine::Coroutine AdsManager::CheckNullValue() {
  co_await engine::WaitForSecondsRealtime{0.5f};
  if (Blank(rewarded_value)) {
    rewarded_value = "AI";
    engine::Log::Info("Remote => Rewarded Defualt Called");
  }
  if (Blank(interstitial_value)) {
    interstitial_value = "AI";
    engine::Log::Info("Remote => interstitial Defualt Called");
  }
}

// --- Show operations. Each is silent while Disable is set, and an error inside one is logged
// and swallowed: a caller is never interrupted by the ad layer. ---

namespace {
// Walks an order string from its first letter to its last: "I" and "A" ask their network until
// one serves (`serve` returns true once it handed the request on); every other letter runs
// `unknown` wherever it stands, served or not. Ends with the log line when nothing served.
template <typename Serve, typename Unknown>
void WalkOrder(std::string_view order, Serve&& serve, Unknown&& unknown) {
  bool served = false;
  for (char network : order) {
    if (network == 'I' || network == 'A') {
      if (!served) served = serve(network);
      continue;
    }
    engine::Log::Error("Unknown ad network: {}", network);
    unknown();
  }
  if (!served) engine::Log::Info("No ads available.");
}

void Trying(char network) {
  engine::Log::Info(network == 'I' ? "Trying to show Ironsource ad" : "Trying to show Admob ad");
}
}  // namespace

void AdsManager::ShowAds() {
  if (Disable) return;
  engine::GuardedCall("ShowAds", "AdsManager", [&] {
    GoogleAdsManager* admob = googleAdsManager.get();
    LevelPlayAdsManager* levelPlay = levelPlayAdsManager.get();
    if (admob) admob->CanShowAppOpen = false;
    const auto serve = [&](char network) {
      if (network == 'I' && levelPlay && levelPlay->isInterstitialLoaded()) {
        Trying(network);
        levelPlay->ShowInterstitialAd();
        return true;
      }
      if (network == 'A' && admob && admob->isInterstitialLoaded()) {
        Trying(network);
        admob->ShowInterstitialAd();
        return true;
      }
      return false;
    };
    WalkOrder(interstitial_value, serve, [&] {
      if (InHouseManager* view = adlayer::Find(&InHouseAdsController::InHouseAd)) view->ShowAd();
      if (admob) {
        admob->HideNativeBanner();
        admob->HideBanner();
      }
      if (levelPlay) levelPlay->HideBanner();
      if (admob) admob->CanShowAppOpen = true;
      LoadAd();
      adlayer::Event("Inter_Failed");
    });
  });
}

void AdsManager::ShowRewardedAds() { ShowRewardedAds({}); }

void AdsManager::ShowRewardedAds(std::function<void()> rewardedAction) {
  if (Disable) return;
  engine::GuardedCall("ShowRewardedAds", "AdsManager", [&] {
    GoogleAdsManager* admob = googleAdsManager.get();
    LevelPlayAdsManager* levelPlay = levelPlayAdsManager.get();
    if (admob) admob->CanShowAppOpen = false;
    const auto serve = [&](char network) {
      if (network == 'I' && levelPlay && levelPlay->isRewardedLoaded()) {
        Trying(network);
        levelPlay->ShowRewardedAd(ResultCallback(rewardedAction));
        return true;
      }
      if (network == 'A' && admob && admob->RewardedLoaded) {
        Trying(network);
        admob->ShowRewardedAd(ResultCallback(rewardedAction));
        return true;
      }
      return false;
    };
    WalkOrder(rewarded_value, serve, [&] {
      kit::MessageBox::Show("Uh-Oh", "Sorry, no ad is available at the moment. Please try again later.");
      if (admob) admob->CanShowAppOpen = true;
      LoadAd();
      adlayer::Event("Rewarded_Failed");
    });
  });
}

bool AdsManager::IsRewardedReady() const {
  if (Disable) return false;
  const GoogleAdsManager* admob = googleAdsManager.get();
  const LevelPlayAdsManager* levelPlay = levelPlayAdsManager.get();
  for (char network : rewarded_value) {
    if (network == 'I' && levelPlay && levelPlay->isRewardedLoaded()) return true;
    if (network == 'A' && admob && admob->RewardedLoaded) return true;
  }
  return false;
}

void AdsManager::ShowBanner() {
  if (Disable) return;
  engine::GuardedCall("ShowBanner", "AdsManager", [&] {
    if (Banner != BannerType::None && googleAdsManager) googleAdsManager->ShowBanner();
    if (isRefreshBanner) StartRefresh();
  });
}

void AdsManager::StartRefresh() {
  if (refreshSequence) StopCoroutine(refreshSequence);
  refreshSequence = StartCoroutine(RefreshCountdown());
}

engine::Coroutine AdsManager::RefreshCountdown() {
  timeLeft = bannerRefreshTime;
  engine::Log::Info("Banner Refreshing");
  while (true) {
    co_await engine::WaitForSeconds{1};
    timeLeft -= 1;
    if (timeLeft > 0) continue;
    timeLeft = 0;
    // Restarts the countdown through ShowBanner; this sequence ends at its next wait.
    BannerRefresh();
    engine::Log::Info("Banner Refreshed..........");
    timeLeft = bannerRefreshTime;
    engine::Log::Info("Banner Refreshing");
    co_return;
  }
}

void AdsManager::BannerRefresh() {
  if (refreshSequence) StopCoroutine(refreshSequence);
  refreshSequence = {};
  ShowBanner();
}

void AdsManager::ShowCollapsibleBanner() {
  if (Disable) return;
  engine::GuardedCall("ShowCollapsibleBanner", "AdsManager", [&] {
    if (collapsibleBanner != BannerType::None && googleAdsManager) googleAdsManager->ShowCollapsibleBanner();
  });
}

void AdsManager::ShowNativeAd() {
  if (Disable) return;
  engine::GuardedCall("ShowNativeAd", "AdsManager", [&] {
    if (googleAdsManager) googleAdsManager->ShowNativeBanner();
  });
}

void AdsManager::ShowAppOpenAd() {
  if (Disable) return;
  engine::GuardedCall("ShowAppOpenAd", "AdsManager", [&] {
    if (engine::Prefs::GetInt(keys::EnableAds, 0) != 1) return;
    GoogleAdsManager* admob = googleAdsManager.get();
    if (InHouseManager* view = adlayer::Find(&InHouseAdsController::AppOpen)) view->HideInhouseAd();
    if (admob && admob->IsAppOpenAdAvailable()) {
      admob->ShowAppOpenAd();
      return;
    }
    if (!admob || !admob->NativeStatus()) {
      if (InHouseManager* view = adlayer::Find(&InHouseAdsController::AppOpen)) view->ShowAd();
    }
    if (admob) admob->CanShowAppOpen = true;
    adlayer::Event("AppOpen_Failed");
  });
}

void AdsManager::LoadAd() {
  if (co) StopCoroutine(co);
  co = StartCoroutine(LoadingAds());
  engine::Time::SetTimeScale(1);
}

engine::Coroutine AdsManager::LoadingAds() {
  ClearMemory();
  co_await engine::WaitForSecondsRealtime{1};
  GoogleAdsManager* admob = googleAdsManager.get();
  LevelPlayAdsManager* levelPlay = levelPlayAdsManager.get();
  if (admob) {
    admob->CanShowAppOpen = true;
    if (!admob->isInterstitialLoaded()) admob->LoadInterstitialAd();
    if (!admob->RewardedInterstitialLoaded) admob->LoadRewardedInterstitialAd();
    if (!admob->RewardedLoaded) admob->LoadRewardedAd();
    if (!admob->IsAppOpenAdAvailable()) admob->LoadAppOpenAd();
  }
  if (levelPlay) {
    if (!levelPlay->isInterstitialLoaded()) levelPlay->LoadInterstitial();
    if (!levelPlay->isRewardedLoaded()) levelPlay->LoadRewarded();
  }
}

void AdsManager::WatchCompleteAdPopUp() {
  kit::MessageBox::Show("Attention", "Watch the full ad to receive your reward.");
}

void AdsManager::OpenStorePage() {
  // The store is the one the rate-us link points at; without that link there is no store to open.
  const std::string& rateUs = Constants::link_RateUs;
  const std::size_t scheme = rateUs.find("://");
  if (scheme == std::string::npos) return;
  const std::string origin = rateUs.substr(0, rateUs.find('/', scheme + 3));
  AdsConfigLoader* loader = AdsConfigLoader::Instance();
  const std::string package = loader ? loader->adsConfigAndroid->PackageName : std::string{};
  engine::Application::OpenURL(fmt::format("{}/store/apps/details?id={}", origin, package));
}

void AdsManager::RateUs() { OpenStorePage(); }
void AdsManager::MoreGames() { OpenStorePage(); }

void AdsManager::OpenPrivacyPolicy() {
  if (Constants::link_PrivacyPolicy.empty()) return;
  engine::Application::OpenURL(Constants::link_PrivacyPolicy);
}

void AdsManager::Init() {
  if (!googleAdsManager) googleAdsManager = GoogleAdsManager::Instance();
  if (!levelPlayAdsManager) levelPlayAdsManager = LevelPlayAdsManager::Instance();
  if (googleAdsManager) {
    googleAdsManager->InitializeAdmob(true);
    googleAdsManager->InitializeAppOpen();
  }
  if (levelPlayAdsManager) levelPlayAdsManager->Init();
  engine::Log::Info("pelda => Ads Init");
}

void AdsManager::LoadInterstitialAds() {
  if (googleAdsManager) googleAdsManager->LoadInterstitialAd();
  if (levelPlayAdsManager) levelPlayAdsManager->LoadInterstitial();
  engine::Log::Info("pelda => LoadInterstitialAds");
}

void AdsManager::LoadRewardedAds() {
  if (googleAdsManager) googleAdsManager->LoadRewardedAd();
  if (levelPlayAdsManager) levelPlayAdsManager->LoadRewarded();
  engine::Log::Info("pelda => LoadRewardedAds");
}

void AdsManager::GetRam() {
  deviceMem = engine::SystemInfo::systemMemorySize();
  const auto index = static_cast<int>(Memory);
  if (index >= 0 && index <= 3) deviceMemNeeded = kMemoryThresholds[static_cast<std::size_t>(index)];
}

bool AdsManager::HaveMemory() const { return deviceMem >= deviceMemNeeded; }

bool AdsManager::IsAdBannedCountry(std::string_view country) {
  std::string lower(country);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view banned : kBannedCountries)
    if (lower == banned) return true;
  return false;
}

void AdsManager::ClearMemory() { engine::Resources::UnloadUnusedAssets(); }

engine::Coroutine AdsManager::SetCountry() {
  co_await engine::WaitForSecondsRealtime{1};
  // No address configured: nothing is asked of anyone.
  if (Constants::link_CountryLookup.empty()) co_return;
  engine::WebRequestOptions options;
  options.maxBytes = std::size_t{16} * 1024;
  const engine::WebResult result = co_await engine::WebRequest::Get(Constants::link_CountryLookup, options);
  if (!result.success) engine::Log::Error("Failed to get country data");
}

}  // namespace game
