#include "kit/consent/ConsentModuleSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace kit {
namespace {

using nlohmann::json;

// Reads `key` into `out` when present; false (with `error`) when it has the wrong type.
template <typename T>
bool Read(const json& obj, const char* key, T& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const json::exception&) {
    error = std::string("'") + key + "' has the wrong type";
    return false;
  }
}

bool ReadOptional(const json& obj, const char* key, std::optional<std::string>& out, std::string& error) {
  if (!obj.contains(key) || obj[key].is_null()) return true;
  std::string value;
  if (!Read(obj, key, value, error)) return false;
  out = std::move(value);
  return true;
}

}  // namespace

std::optional<ConsentModuleSettings> ParseConsentModuleSettings(std::string_view text, std::string& error) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ConsentModuleSettings s;
  std::string geography = s.geography == ConsentGeography::EEA ? "EEA" : "NotEEA";
  bool ok = Read(doc, "deviceId", s.deviceId, error) && Read(doc, "geography", geography, error) &&
            Read(doc, "formAvailable", s.formAvailable, error) &&
            Read(doc, "responseDelaySeconds", s.responseDelaySeconds, error) &&
            ReadOptional(doc, "updateError", s.updateError, error) &&
            ReadOptional(doc, "formLoadError", s.formLoadError, error);
  if (!ok) return std::nullopt;
  if (auto g = ParseConsentGeography(geography)) {
    s.geography = *g;
  } else {
    error = "'geography' must be \"EEA\" or \"NotEEA\", not \"" + geography + "\"";
    return std::nullopt;
  }
  if (s.responseDelaySeconds < 0) {
    error = "'responseDelaySeconds' must not be negative";
    return std::nullopt;
  }
  if (auto it = doc.find("consentRequired"); it != doc.end()) {
    if (!it->is_object() || !Read(*it, "EEA", s.requiredInEEA, error) ||
        !Read(*it, "NotEEA", s.requiredOutsideEEA, error)) {
      if (error.empty()) error = "'consentRequired' must be an object";
      return std::nullopt;
    }
  }
  if (auto it = doc.find("form"); it != doc.end()) {
    if (!it->is_object() || !Read(*it, "title", s.form.title, error) ||
        !Read(*it, "message", s.form.message, error) ||
        !Read(*it, "consentText", s.form.consentText, error) ||
        !Read(*it, "doNotConsentText", s.form.doNotConsentText, error)) {
      if (error.empty()) error = "'form' must be an object";
      return std::nullopt;
    }
  }
  return s;
}

ConsentModuleSettings LoadConsentModuleSettings() {
  const std::optional<std::string> text = engine::Assets::ReadText(ConsentModuleSettings::kAssetPath);
  if (!text) return {};  // already logged by Assets
  std::string error;
  if (auto s = ParseConsentModuleSettings(*text, error)) return *s;
  engine::Log::Error("consent: {} unreadable ({}); using the built-in settings",
                     ConsentModuleSettings::kAssetPath, error);
  return {};
}

}  // namespace kit
