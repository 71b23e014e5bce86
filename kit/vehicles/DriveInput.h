#pragma once
// What a driver asks of a vehicle in one physics step, and the two places it comes from: the
// keyboard/pad through engine::Input, or an on-screen control set the game hands in.

#include <memory>

#include "engine/core/Input.h"
#include "engine/platform/ControlBindings.h"

namespace kit {

// Who is at the controls. A parked vehicle holds its hand brake and ignores every input.
enum class DriveMode { Parked, Player, External };

struct DriveInput {
  float throttle = 0;  // -1 (reverse / brake) .. 1 (forward)
  float steer = 0;     // steering target, -1 left .. 1 right
  bool handBrake = false;
  bool shift = false;  // boost held
};

// On-screen driving controls. The game implements this over its own button state; the
// controllers only ever read it, once per physics step.
class TouchDriveSource {
 public:
  virtual ~TouchDriveSource() = default;
  // Accelerator button amount, 0 while released.
  virtual float forward() const = 0;
  // Reverse/brake button amount; negative drives backwards.
  virtual float back() const = 0;
  // Steering target, -1 left, 0 centre, 1 right.
  virtual float steering() const = 0;
  virtual bool handBrake() const = 0;
  virtual bool shift() const = 0;
};

// Start from the control table, so the README's keys are the ones that work.
struct DriveKeys {
  engine::Key boostLeft = engine::ControlBindings::Of(engine::Action::Boost).keys.at(0);
  engine::Key boostRight = engine::ControlBindings::Of(engine::Action::Boost).keys.at(1);
  engine::Key gearUp = engine::ControlBindings::FirstKey(engine::Action::GearUp);
  engine::Key gearDown = engine::ControlBindings::FirstKey(engine::Action::GearDown);
};

// "Vertical" throttle, "Horizontal" steering, the "Jump" button (space, pad south) as hand brake,
// either shift key as boost.
DriveInput ReadDriveKeys(const DriveKeys& keys = {});
// The accelerator wins while pressed; otherwise the reverse/brake button's own amount.
DriveInput ReadDriveTouch(const TouchDriveSource& touch);

// Where a controller takes its input from: the keys, unless a touch source is set.
class DriveInputSource {
 public:
  void SetTouch(std::shared_ptr<const TouchDriveSource> touch) { touch_ = std::move(touch); }
  const TouchDriveSource* touch() const { return touch_.get(); }
  DriveInput Read() const { return touch_ ? ReadDriveTouch(*touch_) : ReadDriveKeys(keys); }

  DriveKeys keys;

 private:
  std::shared_ptr<const TouchDriveSource> touch_;
};

}  // namespace kit
