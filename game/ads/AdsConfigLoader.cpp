#include "game/ads/AdsConfigLoader.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/net/WebRequest.h"
#include "game/ads/AdsManager.h"

namespace game {

using Slot = engine::InstanceSlot<AdsConfigLoader>;

namespace {

constexpr std::string_view kSeparator = "X:X";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(first, last - first + 1);
}

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

AdsConfigLoader* AdsConfigLoader::Instance() { return Slot::GetOrFind(); }

void AdsConfigLoader::Awake() { Slot::ClaimFirst(this); }

void AdsConfigLoader::Start() {
  LoadIds();
  AdIdsJson = adsConfigAndroid->JsonLink;
  if (AdIdsJson.empty()) {
    LoadIds();
    return;
  }
  StartCoroutine(DownloadAdIdsFile());
}

void AdsConfigLoader::LoadIds() {
  LoadIdsFromTextFile(iOSIdsTextFile, *adsConfigIOS);
  LoadIdsFromTextFile(androidIdsTextFile, *adsConfigAndroid);
}

void AdsConfigLoader::ApplyText(std::string_view text, const AdsConfigFields& fields) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto at = line.find(kSeparator);
    if (at == std::string_view::npos) continue;
    const std::string_view rest = line.substr(at + kSeparator.size());
    if (rest.find(kSeparator) != std::string_view::npos) continue;  // three parts or more
    SetField(fields, Trim(line.substr(0, at)), Trim(rest));
  }
}

void AdsConfigLoader::SetField(const AdsConfigFields& fields, std::string_view fieldName,
                               std::string_view value) {
  for (const AdsConfigField& field : fields) {
    if (field.name != fieldName) continue;
    if (auto* text = std::get_if<std::string*>(&field.target)) {
      (*text)->assign(value);
      return;
    }
    int32_t* number = std::get<int32_t*>(field.target);
    int32_t parsed = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (ec != std::errc{} || ptr != value.data() + value.size() || value.empty()) {
      engine::Log::Error("Failed to parse '{}' as an integer for field {}", value, fieldName);
      return;
    }
    *number = parsed;
    return;
  }
  engine::Log::Error("Field {} not found in AdsConfig", fieldName);
}

AdIdsData AdsConfigLoader::parseIDs(const nlohmann::json& node) {
  const auto member = [&node](const char* name) -> std::string {
    if (!node.is_object()) return {};
    const auto it = node.find(name);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string{};
  };
  AdIdsData d;
  d.LowBanner = member("LowBanner");
  d.BannerID = member("BannerID");
  d.CollapsibleBannerID = member("CollapsibleBannerID");
  d.AppOpenID = member("AppOpenID");
  d.LowAppOpenID = member("LowAppOpenID");
  d.LowInterstitialID = member("LowInterstitialID");
  d.InterstitialID = member("InterstitialID");
  d.RewardedID = member("RewardedID");
  d.RewardedInterstitial = member("RewardedInterstitial");
  d.NativeBanner = member("NativeBanner");
  d.LowNativeBanner = member("LowNativeBanner");
  d.AdmobAppID = member("AdmobAppID");
  d.LevelPlayKey = member("LevelPlayKey");
  d.DisableAdsVersion = member("DisableAdsVersion");
  d.DisableCPAds = member("DisableCPAds");
  return d;
}

void AdsConfigLoader::AssignIds(const AdIdsData& data) {
  AdsConfigAndroid& a = *adsConfigAndroid;
  a.LowBanner = data.LowBanner;
  a.BannerID = data.BannerID;
  a.CollapsibleBannerID = data.CollapsibleBannerID;
  a.AppOpenID = data.AppOpenID;
  a.LowAppOpenID = data.LowAppOpenID;
  a.LowInterstitialID = data.LowInterstitialID;
  a.InterstitialID = data.InterstitialID;
  a.RewardedID = data.RewardedID;
  a.RewardedInterstitial = data.RewardedInterstitial;
  a.NativeBanner = data.NativeBanner;
  a.LowNativeBanner = data.LowNativeBanner;
  a.AdmobAppID = data.AdmobAppID;
  a.LevelPlayKey = data.LevelPlayKey;
  AdsManager* facade = AdsManager::Instance();
  if (!facade) return;
  facade->LoadAd();
  facade->Disable = data.DisableAdsVersion == appVersion;
  facade->DisableCPAds = data.DisableCPAds == "0";
}

bool AdsConfigLoader::ApplyDownloaded(std::string_view body) {
  std::string error;
  const auto doc = engine::ParseJson(body, error);
  if (!doc || !doc->is_object()) {
    engine::Log::Error("Ad ids download is not a JSON object; the shipped ids stay");
    return false;
  }
  const auto list = doc->find(KEY_ANDROID);
  if (list == doc->end() || !list->is_array()) {
    engine::Log::Error("Ad ids download has no \"Android\" list; the shipped ids stay");
    return false;
  }
  for (const nlohmann::json& node : *list) {
    if (!node.is_object()) {
      engine::Log::Error("Ad ids download: an entry that is {}, not an object, is skipped",
                         engine::JsonKind(node));
      continue;
    }
    AssignIds(parseIDs(node));
  }
  return true;
}

engine::Coroutine AdsConfigLoader::DownloadAdIdsFile() {
  if (!IsWebAddress(AdIdsJson)) {
    LoadIds();
    engine::Log::Error("Error downloading JSON file: only http and https addresses are fetched");
    co_return;
  }
  engine::WebRequestOptions options;
  options.maxBytes = kMaxDownloadBytes;
  const engine::WebResult result = co_await engine::WebRequest::Get(AdIdsJson, options);
  if (!result.success) {
    LoadIds();
    engine::Log::Error("Error downloading JSON file: {}", result.error);
    co_return;
  }
  ApplyDownloaded(result.body);
}

}  // namespace game
