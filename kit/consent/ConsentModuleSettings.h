#pragma once
// How the desktop consent module behaves: where this device is taken to be, where consent is
// required, how long its answers take, the texts of its form, and failures a tester can script.
// Read from assets/consent/consent_module.json; tests build or change one directly.
//
//   {
//     "deviceId": "DESKTOP-DEV-1",
//     "geography": "EEA" | "NotEEA",
//     "consentRequired": { "EEA": true, "NotEEA": false },
//     "formAvailable": true,
//     "responseDelaySeconds": 0.2,
//     "updateError": "...",      (optional: every information update fails with it)
//     "formLoadError": "...",    (optional: every form load fails with it)
//     "form": { "title": "...", "message": "...", "consentText": "...", "doNotConsentText": "..." }
//   }

#include <optional>
#include <string>
#include <string_view>

#include "kit/consent/ConsentTypes.h"

namespace kit {

struct ConsentFormTexts {
  std::string title = "Your privacy";
  std::string message =
      "We and our partners use data from your device to show ads that are more relevant to you and to "
      "measure them. You can change your choice at any time in the settings.";
  std::string consentText = "Consent";
  std::string doNotConsentText = "Do not consent";
};

struct ConsentModuleSettings {
  static constexpr std::string_view kAssetPath = "consent/consent_module.json";

  std::string deviceId = "DESKTOP";
  ConsentGeography geography = ConsentGeography::NotEEA;
  bool requiredInEEA = true;
  bool requiredOutsideEEA = false;
  bool formAvailable = true;
  // Unscaled seconds before an update or a form load answers (0: the next frame).
  double responseDelaySeconds = 0;
  std::optional<std::string> updateError;
  std::optional<std::string> formLoadError;
  ConsentFormTexts form;

  bool RequiredIn(ConsentGeography g) const {
    return g == ConsentGeography::EEA ? requiredInEEA : requiredOutsideEEA;
  }
};

// Missing fields keep their defaults, and so do fields of the wrong type or out of range (logged);
// nullopt with `error` only when the text is not a JSON object.
std::optional<ConsentModuleSettings> ParseConsentModuleSettings(std::string_view json, std::string& error);
// The shipped settings; the defaults (and an error in the log) when they cannot be read.
ConsentModuleSettings LoadConsentModuleSettings();

}  // namespace kit
