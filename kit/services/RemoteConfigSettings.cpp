/*
 * Turns JSON text into settings, and into the flat string values that a fetch delivers. Parse
 * reads a plain struct shaped like the file, resets unusable fields one by one with a warning,
 * then converts it to the final type. Text that does not parse, or is not an object, fails as a
 * whole and explains itself through `error`. Load falls back to default settings when there is no
 * text or Parse fails.
 */
#include "kit/services/RemoteConfigSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlCheck.h"
#include "kit/services/Files.h"

namespace kit {
namespace {

using nlohmann::json;

constexpr std::string_view kWhat = "remote config settings";

// The file's own shape; RemoteConfigSettings keeps the timeout as a duration.
struct SettingsFile {
  std::string url;
  std::string file;
  ConfigValues defaults;
  double timeoutSeconds = 10;
  std::uint64_t maxBytes = std::uint64_t{256} * 1024;
};
// The macro uses the member names as JSON keys, so renaming a member changes the file format.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingsFile, url, file, defaults, timeoutSeconds, maxBytes)

std::optional<std::string> ValueText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  // The JSON text becomes the value: 5 gives "5" and true gives "true". Null, arrays and objects
  // have no text form here, and the caller skips them.
  if (v.is_number() || v.is_boolean()) return v.dump();
  return std::nullopt;
}

// Numbers and booleans among the defaults are kept as their JSON text, as in a values document.
void QuoteScalarDefaults(json& doc) {
  auto it = doc.find("defaults");
  if (it == doc.end() || !it->is_object()) return;
  for (auto& value : *it) {
    if (value.is_number() || value.is_boolean()) value = value.dump();
  }
}

}  // namespace

std::optional<ConfigValues> ParseConfigValues(std::string_view text, std::string& error) {
  auto doc = engine::ParseJson(text, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ConfigValues values;
  for (const auto& [key, value] : doc->items()) {
    if (auto v = ValueText(value)) {
      values.emplace(key, std::move(*v));
    } else {
      engine::Log::Warning("remote config: key '{}' skipped, its value is not a string",
                           engine::Log::Printable(key));
    }
  }
  return values;
}

std::optional<RemoteConfigSettings> RemoteConfigSettings::Parse(std::string_view text, std::string& error) {
  auto doc = engine::ParseJson(text, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Must come before the fields are read: the defaults are read as strings, so a number such as 5
  // has to be "5" by then.
  QuoteScalarDefaults(*doc);
  const SettingsFile defaults;
  SettingsFile f = engine::ReadFields(*doc, kWhat, defaults);
  if (!f.url.empty() && !engine::IsWebUrl(f.url)) {
    engine::Log::Warning("{}: field 'url' is not an http or https address with a host; it keeps its default",
                         kWhat);
    f.url = defaults.url;
  }
  if (!f.file.empty() && !IsPlainRelativePath(f.file)) {
    engine::Log::Warning("{}: field 'file' leaves the data and assets folders; it keeps its default", kWhat);
    f.file = defaults.file;
  }
  // Tested after each field was checked alone, so a bad 'url' that was reset above does not cost a
  // good 'file'.
  if (!f.url.empty() && !f.file.empty()) {
    engine::Log::Warning("{}: give either 'url' or 'file', not both; neither is used", kWhat);
    f.url = defaults.url;
    f.file = defaults.file;
  }
  engine::KeepInRange(f.timeoutSeconds, 0.001, 600.0, defaults.timeoutSeconds, kWhat, "timeoutSeconds");
  engine::KeepInRange(f.maxBytes, std::uint64_t{1}, std::uint64_t{64} * 1024 * 1024, defaults.maxBytes, kWhat,
                      "maxBytes");

  RemoteConfigSettings s;
  s.url = std::move(f.url);
  s.file = std::move(f.file);
  s.defaults = std::move(f.defaults);
  // 1.5 seconds becomes 1500 ms. The lower limit of 0.001 gives 1 ms, so a timeout within the
  // limits does not round to zero.
  s.timeout = std::chrono::milliseconds(std::llround(f.timeoutSeconds * 1000));
  s.maxBytes = static_cast<std::size_t>(f.maxBytes);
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

// The name is stored with each cached fetch and compared on reuse, so changing its format makes
// existing copies stop matching. A file "live.json" gives "file:live.json"; with neither source
// set the name is empty.
std::string RemoteConfigSettings::SourceName() const {
  if (!url.empty()) return url;
  if (!file.empty()) return "file:" + file;
  return {};
}

}  // namespace kit
