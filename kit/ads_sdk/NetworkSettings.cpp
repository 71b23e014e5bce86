#include "kit/ads_sdk/NetworkSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace kit::ads {
namespace {

using nlohmann::json;

template <typename T>
void Read(const json& obj, const char* key, T& out) {
  if (auto it = obj.find(key); it != obj.end() && !it->is_null()) out = it->get<T>();
}

double Clamped(double value, double lo, double hi, std::string_view what) {
  const double c = std::clamp(value, lo, hi);
  if (c != value) engine::Log::Warning("ads settings: {} {} out of range, using {}", what, value, c);
  return c;
}

void ReadFormat(const json& obj, FormatSettings& f, std::string_view key) {
  Read(obj, "fillRate", f.fillRate);
  Read(obj, "countdownSeconds", f.countdownSeconds);
  Read(obj, "paidMicros", f.paidMicros);
  Read(obj, "adNetwork", f.adNetwork);
  Read(obj, "instanceName", f.instanceName);
  f.fillRate = Clamped(f.fillRate, 0.0, 1.0, std::string(key) + " fillRate");
  f.countdownSeconds = Clamped(f.countdownSeconds, 0.0, 3600.0, std::string(key) + " countdownSeconds");
  if (f.paidMicros < 0) {
    engine::Log::Warning("ads settings: {} paidMicros {} is negative, using 0", key, f.paidMicros);
    f.paidMicros = 0;
  }
}

}  // namespace

NetworkSettings ParseNetworkSettings(std::string_view text, NetworkSettings base) {
  NetworkSettings s = base;
  try {
    const json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("top level is not an object");
    Read(root, "name", s.name);
    Read(root, "latencySeconds", s.latencySeconds);
    Read(root, "initLatencySeconds", s.initLatencySeconds);
    Read(root, "seed", s.seed);
    Read(root, "rewardBeforeClose", s.rewardBeforeClose);
    Read(root, "currencyCode", s.currencyCode);
    if (auto r = root.find("reward"); r != root.end() && r->is_object()) {
      Read(*r, "type", s.reward.type);
      Read(*r, "amount", s.reward.amount);
    }
    if (auto formats = root.find("formats"); formats != root.end() && formats->is_object()) {
      for (AdFormat f : kAllFormats) {
        const std::string key(FormatKey(f));
        if (auto it = formats->find(key); it != formats->end() && it->is_object()) {
          ReadFormat(*it, s.format(f), key);
        }
      }
    }
    s.latencySeconds = Clamped(s.latencySeconds, 0.0, 60.0, "latencySeconds");
    s.initLatencySeconds = Clamped(s.initLatencySeconds, 0.0, 60.0, "initLatencySeconds");
    return s;
  } catch (const std::exception& ex) {
    engine::Log::Error("ads settings unreadable, keeping defaults: {}", ex.what());
    return base;
  }
}

NetworkSettings LoadNetworkSettings(std::string_view assetPath, NetworkSettings defaults) {
  const std::optional<std::string> text = engine::Assets::ReadText(assetPath);
  if (!text) return defaults;
  return ParseNetworkSettings(*text, std::move(defaults));
}

}  // namespace kit::ads
