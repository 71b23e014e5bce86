#pragma once
// What a pilot asks for in one physics step, from the keys or from on-screen controls the game
// hands in. Shared by the helicopter and the drone rig.

#include <memory>

#include "engine/core/Input.h"
#include "engine/platform/ControlBindings.h"

namespace kit {

struct FlightInput {
  float lift = 0;   // -1 down .. 1 up
  float pitch = 0;  // -1 back .. 1 nose down / forwards
  float roll = 0;   // -1 left .. 1 right
  float yaw = 0;    // -1 left .. 1 right
};

class FlightTouchSource {
 public:
  virtual ~FlightTouchSource() = default;
  virtual FlightInput flight() const = 0;
};

// Start from the control table, so the README's keys are the ones that work.
struct FlightKeys {
  engine::Key up = engine::ControlBindings::FirstKey(engine::Action::FlyUp);
  engine::Key down = engine::ControlBindings::FirstKey(engine::Action::FlyDown);
  engine::Key yawLeft = engine::ControlBindings::FirstKey(engine::Action::YawLeft);
  engine::Key yawRight = engine::ControlBindings::FirstKey(engine::Action::YawRight);
};

// "Vertical" pitches, "Horizontal" rolls, the keys above lift and yaw.
FlightInput ReadFlightKeys(const FlightKeys& keys = {});

class FlightInputSource {
 public:
  void SetTouch(std::shared_ptr<const FlightTouchSource> touch) { touch_ = std::move(touch); }
  const FlightTouchSource* touch() const { return touch_.get(); }
  FlightInput Read() const;

  FlightKeys keys;

 private:
  std::shared_ptr<const FlightTouchSource> touch_;
};

}  // namespace kit
