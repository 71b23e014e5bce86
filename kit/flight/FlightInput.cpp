/*
 * Turns keys and axes, or a touch source once one is set, into a FlightInput with its four values
 * held to -1..1.
 */
#include "kit/flight/FlightInput.h"

#include <algorithm>

namespace kit {

using engine::Input;

namespace {
// Both keys held cancel out to 0, the same as neither.
float Pair(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

FlightInput Clamped(FlightInput in) {
  in.lift = std::clamp(in.lift, -1.0f, 1.0f);
  in.pitch = std::clamp(in.pitch, -1.0f, 1.0f);
  in.roll = std::clamp(in.roll, -1.0f, 1.0f);
  in.yaw = std::clamp(in.yaw, -1.0f, 1.0f);
  return in;
}
}  // namespace

FlightInput ReadFlightKeys(const FlightKeys& keys) {
  FlightInput in;
  in.lift = Pair(Input::GetKey(keys.down), Input::GetKey(keys.up));
  in.pitch = Input::GetAxis("Vertical");
  in.roll = Input::GetAxis("Horizontal");
  in.yaw = Pair(Input::GetKey(keys.yawLeft), Input::GetKey(keys.yawRight));
  return Clamped(in);
}

FlightInput FlightInputSource::Read() const {
  // A touch source replaces the keys, the two are not mixed; its values are clamped too.
  return touch_ ? Clamped(touch_->flight()) : ReadFlightKeys(keys);
}

}  // namespace kit
