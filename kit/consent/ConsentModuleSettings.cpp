/*
 * Turns the JSON text of the consent settings into a ConsentModuleSettings. Fields pass through a
 * file-shaped struct that starts out filled from the built-in defaults, so a field the text leaves
 * out arrives by the same path as one it sets. Text that cannot be read or parsed ends in the
 * built-in settings, so loading always hands its caller a usable value.
 */
#include "kit/consent/ConsentModuleSettings.h"

#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace kit {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConsentFormTexts, title, message, consentText,
                                                doNotConsentText)

namespace {

constexpr std::string_view kWhat = "consent settings";

// The file's own shape: geography as its name, the two "required" flags as one object.
struct RequiredFile {
  // A key missing inside the object takes its value from these initialisers, so they need to agree
  // with requiredInEEA and requiredOutsideEEA.
  bool EEA = true;
  bool NotEEA = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RequiredFile, EEA, NotEEA)

struct SettingsFile {
  std::string deviceId;
  std::string geography;
  RequiredFile consentRequired;
  bool formAvailable = true;
  double responseDelaySeconds = 0;
  std::optional<std::string> updateError;
  std::optional<std::string> formLoadError;
  ConsentFormTexts form;
};
// The macro uses the member names as JSON keys, so renaming a member changes the file format.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingsFile, deviceId, geography, consentRequired,
                                                formAvailable, responseDelaySeconds, updateError,
                                                formLoadError, form)

std::string GeographyName(ConsentGeography g) { return g == ConsentGeography::EEA ? "EEA" : "NotEEA"; }

// The values are matched by position, so their order must follow the members of SettingsFile;
// swapping two strings would still compile.
SettingsFile ToFile(const ConsentModuleSettings& s) {
  return {s.deviceId,
          GeographyName(s.geography),
          {s.requiredInEEA, s.requiredOutsideEEA},
          s.formAvailable,
          s.responseDelaySeconds,
          s.updateError,
          s.formLoadError,
          s.form};
}

}  // namespace

std::optional<ConsentModuleSettings> ParseConsentModuleSettings(std::string_view text, std::string& error) {
  const auto doc = engine::ParseJson(text, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  const ConsentModuleSettings defaults;
  const SettingsFile f = engine::ReadFields(*doc, kWhat, ToFile(defaults));
  ConsentModuleSettings s;
  s.deviceId = f.deviceId;
  // The match is exact: "eea" fails, and s.geography stays NotEEA from its initialiser.
  if (auto g = ParseConsentGeography(f.geography)) {
    s.geography = *g;
  } else {
    engine::Log::Warning("{}: field 'geography' must be \"EEA\" or \"NotEEA\"; it keeps its default", kWhat);
  }
  s.requiredInEEA = f.consentRequired.EEA;
  s.requiredOutsideEEA = f.consentRequired.NotEEA;
  s.formAvailable = f.formAvailable;
  s.responseDelaySeconds = f.responseDelaySeconds;
  // An out-of-range value is replaced, not clamped: 5000 becomes the default 0, not 3600.
  engine::KeepInRange(s.responseDelaySeconds, 0.0, 3600.0, defaults.responseDelaySeconds, kWhat,
                      "responseDelaySeconds");
  s.updateError = f.updateError;
  s.formLoadError = f.formLoadError;
  s.form = f.form;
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
