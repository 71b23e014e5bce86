#include "kit/services/RemoteConfigSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "kit/services/Files.h"

namespace kit {
namespace {

using nlohmann::json;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsHttpUrl(std::string_view url) {
  return (StartsWithNoCase(url, "http://") && url.size() > 7) ||
         (StartsWithNoCase(url, "https://") && url.size() > 8);
}

std::optional<std::string> ValueText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return v.dump();
  return std::nullopt;
}

}  // namespace

std::optional<ConfigValues> ParseConfigValues(std::string_view text, std::string& error) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ConfigValues values;
  for (const auto& [key, value] : doc.items()) {
    if (auto v = ValueText(value)) {
      values.emplace(key, std::move(*v));
    } else {
      engine::Log::Warning("remote config: key '{}' skipped, its value is not a string", key);
    }
  }
  return values;
}

std::optional<RemoteConfigSettings> RemoteConfigSettings::Parse(std::string_view text, std::string& error) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  RemoteConfigSettings s;
  if (auto it = doc.find("url"); it != doc.end() && !it->is_null()) {
    if (!it->is_string() || (!it->get<std::string>().empty() && !IsHttpUrl(it->get<std::string>()))) {
      error = "\"url\" must be an http or https address";
      return std::nullopt;
    }
    s.url = it->get<std::string>();
  }
  if (auto it = doc.find("file"); it != doc.end() && !it->is_null()) {
    if (!it->is_string() ||
        (!it->get<std::string>().empty() && !IsPlainRelativePath(it->get<std::string>()))) {
      error = "\"file\" must be a relative path inside the data or assets folder";
      return std::nullopt;
    }
    s.file = it->get<std::string>();
  }
  if (!s.url.empty() && !s.file.empty()) {
    error = "give either \"url\" or \"file\", not both";
    return std::nullopt;
  }
  if (auto it = doc.find("defaults"); it != doc.end() && !it->is_null()) {
    if (!it->is_object()) {
      error = "\"defaults\" must be an object";
      return std::nullopt;
    }
    for (const auto& [key, value] : it->items()) {
      auto v = ValueText(value);
      if (!v) {
        error = "default '" + key + "' is not a string";
        return std::nullopt;
      }
      s.defaults.emplace(key, std::move(*v));
    }
  }
  if (auto it = doc.find("timeoutSeconds"); it != doc.end()) {
    const double seconds = it->is_number() ? it->get<double>() : -1;
    if (!(seconds > 0 && seconds <= 600)) {
      error = "\"timeoutSeconds\" must be a number of seconds above 0 and at most 600";
      return std::nullopt;
    }
    s.timeout = std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
  }
  if (auto it = doc.find("maxBytes"); it != doc.end()) {
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() == 0 ||
        it->get<std::uint64_t>() > 64u * 1024 * 1024) {
      error = "\"maxBytes\" must be a whole number from 1 to 67108864";
      return std::nullopt;
    }
    s.maxBytes = static_cast<std::size_t>(it->get<std::uint64_t>());
  }
  return s;
}

RemoteConfigSettings RemoteConfigSettings::Load(std::string_view assetPath) {
  const auto text = engine::Assets::ReadText(assetPath);
  if (!text) return {};
  std::string error;
  auto settings = Parse(*text, error);
  if (!settings) {
    engine::Log::Error("remote config settings '{}' ignored: {}", assetPath, error);
    return {};
  }
  return *settings;
}

std::string RemoteConfigSettings::SourceName() const {
  if (!url.empty()) return url;
  if (!file.empty()) return "file:" + file;
  return {};
}

}  // namespace kit
