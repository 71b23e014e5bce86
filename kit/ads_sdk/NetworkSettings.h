#pragma once
// How a simulated network behaves: its display name, how long loads take (real seconds), and per
// format its fill rate, creative countdown and paid value. Read from assets/ads_sdk/<network>.json;
// keys that are missing keep their defaults, so a file may tune only what it cares about.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/ads_sdk/AdTypes.h"

namespace kit::ads {

struct FormatSettings {
  double fillRate = 1.0;          // 0..1; a load that misses the fill fails with NoFill
  double countdownSeconds = 5.0;  // the creative's countdown; rewarded formats pay only after it
  int64_t paidMicros = 1000;      // value of each paid event
  // What impression data reports for this format (mediation networks name the serving source).
  std::string adNetwork = "simulated";
  std::string instanceName = "Default";
};

struct NetworkSettings {
  std::string name;                 // shown on creatives and in logs
  double latencySeconds = 0.5;      // load latency, real time
  double initLatencySeconds = 0.2;  // initialisation latency, real time
  uint32_t seed = 1;                // fill decisions repeat for a seed
  bool rewardBeforeClose = true;    // order of reward and close when a watched ad is closed
  Reward reward{"coins", 1};
  std::string currencyCode = "USD";
  std::array<FormatSettings, kAdFormatCount> formats{};

  FormatSettings& format(AdFormat f) { return formats[IndexOf(f)]; }
  const FormatSettings& format(AdFormat f) const { return formats[IndexOf(f)]; }
};

// `json` over `base`. Malformed text is logged and leaves `base` as it is. A field of the wrong
// type, or out of range (negative latency, fill rate outside 0..1, a number its type cannot hold),
// is logged and keeps base's value; the other fields are still read.
NetworkSettings ParseNetworkSettings(std::string_view json, NetworkSettings base);
// The asset file over `defaults`; a missing file keeps the defaults.
NetworkSettings LoadNetworkSettings(std::string_view assetPath, NetworkSettings defaults);

}  // namespace kit::ads
