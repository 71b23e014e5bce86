/*
 * Converts consent statuses to names and geography names to values.
 */
#include "kit/consent/ConsentTypes.h"

namespace kit {

std::string_view ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Obtained: return "Obtained";
  }
  // Reached only by a value outside the enumerators, such as one cast from an unexpected integer.
  return "Unknown";
}

std::optional<ConsentGeography> ParseConsentGeography(std::string_view text) {
  if (text == "EEA") return ConsentGeography::EEA;
  if (text == "NotEEA") return ConsentGeography::NotEEA;
  return std::nullopt;
}

}  // namespace kit
