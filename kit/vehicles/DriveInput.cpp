/*
 * Turns either the key and pad axes or an on-screen control set into the same clamped DriveInput,
 * sampled afresh on each call with nothing kept in between.
 */
#include "kit/vehicles/DriveInput.h"

#include <algorithm>

namespace kit {

using engine::Input;

DriveInput ReadDriveKeys(const DriveKeys& keys) {
  DriveInput in;
  in.throttle = std::clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
  in.steer = std::clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
  in.handBrake = Input::GetButton("Jump");
  in.shift = Input::GetKey(keys.boostLeft) || Input::GetKey(keys.boostRight);
  return in;
}

DriveInput ReadDriveTouch(const TouchDriveSource& touch) {
  DriveInput in;
  const float fwd = touch.forward();
  // Forward 0.4 with back -1 gives 0.4; back counts only while forward is exactly 0.
  in.throttle = std::clamp(fwd != 0 ? fwd : touch.back(), -1.0f, 1.0f);
  in.steer = std::clamp(touch.steering(), -1.0f, 1.0f);
  in.handBrake = touch.handBrake();
  in.shift = touch.shift();
  return in;
}

}  // namespace kit
