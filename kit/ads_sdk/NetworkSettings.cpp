/*
 * Lays a JSON asset over a base NetworkSettings. The base is copied into a file-shaped struct, the
 * reader overwrites the fields the text carries, the result is copied back into settings, and a
 * last pass returns out-of-range numbers to the base's. The detour through a second struct is
 * needed because the settings hold formats in an array while the JSON names each one by key. A
 * missing asset or unparsable text gives back the base as it was passed in.
 */
#include "kit/ads_sdk/NetworkSettings.h"

#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace kit::ads {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FormatSettings, fillRate, countdownSeconds, paidMicros,
                                                adNetwork, instanceName)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reward, type, amount)

namespace {

constexpr std::string_view kWhat = "ads settings";

// The file names formats by key where the settings index them; member names are FormatKey()s.
struct FormatsFile {
  FormatSettings banner, interstitial, rewarded, rewardedInterstitial, appOpen;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FormatsFile, banner, interstitial, rewarded,
                                                rewardedInterstitial, appOpen)

// In kAllFormats order.
constexpr std::array<FormatSettings FormatsFile::*, kAdFormatCount> kFormatMembers = {
    &FormatsFile::banner, &FormatsFile::interstitial, &FormatsFile::rewarded,
    &FormatsFile::rewardedInterstitial, &FormatsFile::appOpen};

// A field added to NetworkSettings has to be repeated here, in the macro list below, in ToFile and
// in ParseNetworkSettings. Leave one out and the file's value for it never reaches the settings.
struct NetworkFile {
  std::string name;
  double latencySeconds = 0;
  double initLatencySeconds = 0;
  uint32_t seed = 0;
  bool rewardBeforeClose = true;
  Reward reward;
  std::string currencyCode;
  FormatsFile formats;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NetworkFile, name, latencySeconds, initLatencySeconds, seed,
                                                rewardBeforeClose, reward, currencyCode, formats)

NetworkFile ToFile(const NetworkSettings& s) {
  // Positional, so the order must match the members above. Swapping the two latencies would still
  // compile.
  NetworkFile f{
      s.name, s.latencySeconds, s.initLatencySeconds, s.seed, s.rewardBeforeClose, s.reward, s.currencyCode,
      {}};
  // Index 1, for example, writes through &FormatsFile::interstitial, so the table and the settings
  // array must share one order.
  for (std::size_t i = 0; i < kAdFormatCount; ++i) f.formats.*kFormatMembers[i] = s.formats[i];
  return f;
}

// Range rules the types alone do not carry; a value outside keeps the base's.
void KeepSensible(NetworkSettings& s, const NetworkSettings& base) {
  engine::KeepInRange(s.latencySeconds, 0.0, 60.0, base.latencySeconds, kWhat, "latencySeconds");
  engine::KeepInRange(s.initLatencySeconds, 0.0, 60.0, base.initLatencySeconds, kWhat, "initLatencySeconds");
  engine::KeepInRange(s.reward.amount, 0.0, 1e9, base.reward.amount, kWhat, "reward/amount");
  for (AdFormat format : kAllFormats) {
    FormatSettings& f = s.format(format);
    const FormatSettings& b = base.format(format);
    const std::string key(FormatKey(format));
    // With a base fill rate of 0.8, a file value of 1.5 becomes 0.8, not the nearest limit 1.
    engine::KeepInRange(f.fillRate, 0.0, 1.0, b.fillRate, kWhat, "formats/" + key + "/fillRate");
    engine::KeepInRange(f.countdownSeconds, 0.0, 3600.0, b.countdownSeconds, kWhat,
                        "formats/" + key + "/countdownSeconds");
    engine::KeepInRange(f.paidMicros, int64_t{0}, int64_t{1'000'000'000'000}, b.paidMicros, kWhat,
                        "formats/" + key + "/paidMicros");
  }
}

}  // namespace

NetworkSettings ParseNetworkSettings(std::string_view text, NetworkSettings base) {
  std::string error;
  const auto doc = engine::ParseJson(text, error);
  if (!doc) {
    engine::Log::Error("ads settings unreadable, keeping defaults: {}", error);
    return base;
  }
  // Starting from ToFile(base) is what lets an absent key keep the base's value; a blank
  // NetworkFile would turn a missing latency into 0.
  const NetworkFile f = engine::ReadFields(*doc, kWhat, ToFile(base));
  NetworkSettings s = base;
  s.name = f.name;
  s.latencySeconds = f.latencySeconds;
  s.initLatencySeconds = f.initLatencySeconds;
  s.seed = f.seed;
  s.rewardBeforeClose = f.rewardBeforeClose;
  s.reward = f.reward;
  s.currencyCode = f.currencyCode;
  for (std::size_t i = 0; i < kAdFormatCount; ++i) s.formats[i] = f.formats.*kFormatMembers[i];
  // Runs last because it checks the copied values, and needs the untouched base to fall back on.
  KeepSensible(s, base);
  return s;
}

NetworkSettings LoadNetworkSettings(std::string_view assetPath, NetworkSettings defaults) {
  const std::optional<std::string> text = engine::Assets::ReadText(assetPath);
  if (!text) return defaults;
  return ParseNetworkSettings(*text, std::move(defaults));
}

}  // namespace kit::ads
