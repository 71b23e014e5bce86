#pragma once
// Where remote configuration comes from, read from assets/services/remote_config.json:
//   {
//     "url": "https://config.example/values.json",   // http or https; or instead:
//     "file": "services/remote_values.json",         // data folder first, then assets
//     "defaults": { "key": "value" },                // answered until a fetch is activated
//     "timeoutSeconds": 10,
//     "maxBytes": 262144
//   }
// The source, at either place, is one JSON object whose values are strings.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

using ConfigValues = std::map<std::string, std::string, std::less<>>;

struct RemoteConfigSettings {
  std::string url;
  std::string file;
  ConfigValues defaults;
  std::chrono::milliseconds timeout{10000};
  std::size_t maxBytes = std::size_t{256} * 1024;

  static constexpr std::string_view kAssetPath = "services/remote_config.json";

  // nullopt (and `error` says why) when the text is not a settings object. Within one, each field
  // that is missing, of the wrong type or refused (a url that is not http(s) with a host, a file
  // path that would leave its folder, a number out of range) keeps its default, with a warning.
  static std::optional<RemoteConfigSettings> Parse(std::string_view json, std::string& error);
  // The shipped settings; empty ones (every fetch then fails) when missing or invalid, logged.
  static RemoteConfigSettings Load(std::string_view assetPath = kAssetPath);

  // What a cached copy was fetched from, so a changed source never answers from an old cache.
  std::string SourceName() const;
};

// Reads a values document: a JSON object of strings. Numbers and booleans are kept as their
// JSON text, since a config editor may not quote them; other kinds are refused. nullopt (with
// `error`) when the text is not such an object.
std::optional<ConfigValues> ParseConfigValues(std::string_view json, std::string& error);

}  // namespace kit
