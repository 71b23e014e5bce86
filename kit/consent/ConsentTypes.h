#pragma once
// The consent module's vocabulary: status, geography, the request parameters of an information
// update and the error a call completes with.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };

// Where the module takes the user to be. Debug settings can force one for listed test devices.
enum class ConsentGeography { EEA, NotEEA };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  // Devices the forced geography applies to (ConsentModule::deviceId() of each); others get the
  // real geography.
  std::vector<std::string> testDeviceIds;
};

struct ConsentRequestParameters {
  // A user under the age of consent is never shown a consent form.
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

enum class ConsentErrorCode { Internal, InvalidOperation, Network, FormUnavailable, FormAlreadyUsed };

struct ConsentError {
  ConsentErrorCode code = ConsentErrorCode::Internal;
  std::string message;
};

// Every asynchronous call completes once, on the main thread, with nullopt on success.
using ConsentCompletion = std::function<void(std::optional<ConsentError>)>;

std::string_view ToString(ConsentStatus status);
std::optional<ConsentGeography> ParseConsentGeography(std::string_view text);

}  // namespace kit
