#pragma once
// Fills the two ad configuration records from the shipped "X:X" text files and then, when the
// Android record names a download address, replaces the Android identifiers with a downloaded
// set. A downloaded set can also switch ads off for one app version and switch cross-promotion
// off. It is data only: http or https, a size cap, and a malformed body applies nothing.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/ads/AdIdsData.h"
#include "game/ads/AdsConfigAndroid.h"
#include "game/ads/AdsConfigIOS.h"

namespace game {

class AdsConfigLoader : public engine::Behaviour {
 public:
  static constexpr std::string_view KEY_IOS = "iOS";
  static constexpr std::string_view KEY_ANDROID = "Android";
  // The largest identifier set accepted from the network.
  static constexpr std::size_t kMaxDownloadBytes = std::size_t{64} * 1024;

  // First one wins; an empty slot is filled from the scene.
  static AdsConfigLoader* Instance();

  // The records live as long as the process; the adapters keep pointers to the Android one.
  std::shared_ptr<AdsConfigIOS> adsConfigIOS = std::make_shared<AdsConfigIOS>();
  std::shared_ptr<AdsConfigAndroid> adsConfigAndroid = std::make_shared<AdsConfigAndroid>();
  // The shipped text files; either may be absent.
  std::optional<std::string> iOSIdsTextFile;
  std::optional<std::string> androidIdsTextFile;
  std::string AdIdsJson;  // the download address in use
  // The running app's version, compared with a downloaded "DisableAdsVersion".
  std::string appVersion;

  void Awake() override;
  void Start() override;

  void LoadIds();
  template <typename Config>
  static void LoadIdsFromTextFile(const std::optional<std::string>& textFile, Config& config) {
    if (textFile) ApplyText(*textFile, config.Fields());
  }
  template <typename Config>
  static void SetField(Config& config, std::string_view fieldName, std::string_view value) {
    SetField(config.Fields(), fieldName, value);
  }
  static void SetField(const AdsConfigFields& fields, std::string_view fieldName, std::string_view value);
  static AdIdsData parseIDs(const nlohmann::json& node);
  void AssignIds(const AdIdsData& data);
  // Applies a downloaded body: every object of its "Android" list in order. False (nothing
  // applied) when it is not a JSON object with such a list.
  bool ApplyDownloaded(std::string_view body);

 private:
  static void ApplyText(std::string_view text, const AdsConfigFields& fields);
  engine::Coroutine DownloadAdIdsFile();
};

}  // namespace game
