#pragma once
// Value types shared by both simulated ad networks: formats, errors, paid values, rewards, and the
// scripts tests use to dictate what the next load or show of a format does.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr std::size_t kAdFormatCount = 5;
inline constexpr std::array<AdFormat, kAdFormatCount> kAllFormats{
    AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
    AdFormat::AppOpen};

// The key used for the format in the networks' JSON files and in log lines.
std::string_view FormatKey(AdFormat format);
// The label a creative shows ("Interstitial", "Rewarded", ...).
std::string_view FormatLabel(AdFormat format);
bool IsRewardedFormat(AdFormat format);
inline std::size_t IndexOf(AdFormat format) { return static_cast<std::size_t>(format); }

// Error codes, shared by both networks.
enum class AdErrorCode : int {
  Internal = 0,
  InvalidRequest = 1,  // empty ad unit id or application key, not initialised
  NetworkError = 2,
  NoFill = 3,
  AlreadyShown = 4,  // a full-screen ad object is good for one show
  AnotherAdShowing = 5,
  NotReady = 6,
};

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
  int GetCode() const { return static_cast<int>(code); }
  const std::string& GetMessage() const { return message; }
  const std::string& GetDescription() const { return message; }
};

// A paid impression: the value in millionths of the currency unit.
struct AdValue {
  enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  Precision precision = Precision::Estimated;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// One event of a full-screen show, as a script names it.
enum class AdStep {
  Open,  // the creative appears (opened event)
  Impression,
  Click,
  Paid,           // paid event with the format's configured micros
  Reward,         // reward earned (rewarded formats; ignored elsewhere)
  WaitCountdown,  // wait on real time until the creative's countdown ran out
  Close,          // the creative goes (closed event)
  FailToShow,     // failed-to-show event; the creative never appears
};
std::string_view StepName(AdStep step);

// What the next load (and the show of the ad it yields) of one format does. Defaults follow the
// network's settings: fill rate, latency, and the interactive show a player sees.
struct Script {
  std::optional<AdError> loadError;  // the load fails with this error
  std::optional<double> latency;     // seconds of real time, instead of the configured latency
  std::vector<AdStep> show;          // empty: the interactive show; else exactly these events
  // The load answers with neither an ad nor an error, as real SDKs now and then do.
  bool noResult = false;
};

}  // namespace kit::ads
