/*
 * Turns a vehicle status into its enumerator's name, or "?" for a value outside the enum.
 */
#include "kit/traffic/VehicleRecord.h"

namespace kit {

std::string_view ToString(VehicleStatus status) {
  switch (status) {
    case VehicleStatus::EmptyOff: return "EmptyOff";
    case VehicleStatus::EmptyOn: return "EmptyOn";
    case VehicleStatus::AI: return "AI";
    case VehicleStatus::Player: return "Player";
  }
  return "?";
}

}  // namespace kit
