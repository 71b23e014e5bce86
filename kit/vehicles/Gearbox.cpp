/*
 * Keeps gear, neutral and revs between steps and turns signed speed and throttle into a drive or
 * brake share. In automatic mode Step picks the direction from throttle and road speed, then
 * AutoShift picks the forward gear; in manual mode GearUp and GearDown choose and Step only reads
 * the gear. Revs come last, from the gear the step ended in.
 */
#include "kit/vehicles/Gearbox.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
// Below this the throttle counts as released.
constexpr float kDeadZone = 0.05f;
// Rolling slower than this (km/h) counts as standing: the automatic box may change direction.
constexpr float kStandingSpeed = 2.0f;
}  // namespace

Gearbox::Gearbox(GearboxSettings settings) : settings_(std::move(settings)) {
  // TopSpeed and Pull index this table without a check, so it must hold at least one gear.
  if (settings_.topSpeeds.empty()) settings_.topSpeeds.push_back(100);
  revs_ = settings_.idleRevs;
}

void Gearbox::SetMode(GearMode mode) {
  mode_ = mode;
  // Manual starts in neutral with first stored; returning to automatic keeps the gear until the
  // next Step.
  if (mode_ == GearMode::Manual) {
    gear_ = 1;
    neutral_ = true;
  }
}

float Gearbox::TopSpeed(int gear) const {
  if (gear <= kReverse) return settings_.reverseTopSpeed;
  return settings_.topSpeeds[static_cast<size_t>(std::min(gear, forwardGears()) - 1)];
}

float Gearbox::Pull(int gear, float speed) const {
  const float top = TopSpeed(gear);
  if (speed >= top) return 0;
  // With the default table third gear passes on 40 / 105, about 0.38 of the force.
  return gear <= kReverse ? 1.0f : settings_.topSpeeds.front() / top;
}

// Loops so one call can cross several gears: 100 km/h in first passes 36, 63 and 94.5 and stops in
// fourth, whose change-up point is 126.
void Gearbox::AutoShift(float forwardSpeed) {
  while (gear_ < forwardGears() && forwardSpeed > TopSpeed(gear_) * settings_.upShiftAt) ++gear_;
  while (gear_ > 1 && forwardSpeed < TopSpeed(gear_ - 1) * settings_.downShiftAt) --gear_;
}

DriveCommand Gearbox::Step(float forwardSpeed, float throttle) {
  DriveCommand cmd;
  const float speed = std::abs(forwardSpeed);
  const bool released = std::abs(throttle) < kDeadZone;

  if (mode_ == GearMode::Automatic) {
    if (released) {
      if (speed < 1) neutral_ = true;
    } else if (throttle > 0) {
      if (forwardSpeed < -kStandingSpeed) {
        cmd.brake = throttle;  // stop the backward roll before pulling away
      } else {
        if (gear_ == kReverse) gear_ = 1;
        neutral_ = false;
        cmd.drive = throttle * Pull(gear_, speed);
      }
    } else {
      if (forwardSpeed > kStandingSpeed) {
        cmd.brake = -throttle;
      } else {
        gear_ = kReverse;
        neutral_ = false;
        // Throttle is negative here, so drive already points backwards without the sign flip the
        // manual branch needs.
        cmd.drive = throttle * Pull(gear_, speed);
      }
    }
    if (gear_ != kReverse) AutoShift(forwardSpeed);
  } else if (!released) {
    if (throttle < 0) {
      cmd.brake = -throttle;
    } else if (!neutral_) {
      cmd.drive = throttle * Pull(gear_, speed) * (gear_ == kReverse ? -1.0f : 1.0f);
    }
  }

  const float span = settings_.maxRevs - settings_.idleRevs;
  // In neutral the revs follow the throttle: half throttle gives 800 + 6200 * 0.5 = 3900.
  const float share = neutral_ ? std::abs(throttle) : std::clamp(speed / TopSpeed(gear_), 0.0f, 1.0f);
  revs_ = settings_.idleRevs + span * share;
  return cmd;
}

void Gearbox::GearUp() {
  if (mode_ != GearMode::Manual) return;
  if (gear_ == kReverse && !neutral_) {
    neutral_ = true;
    gear_ = 1;
  } else if (neutral_) {
    neutral_ = false;
    gear_ = 1;
  } else {
    gear_ = std::min(gear_ + 1, forwardGears());
  }
}

void Gearbox::GearDown() {
  if (mode_ != GearMode::Manual) return;
  if (neutral_) {
    neutral_ = false;
    gear_ = kReverse;
  } else if (gear_ == 1) {
    neutral_ = true;
  } else if (gear_ > 1) {
    --gear_;
  }
}

}  // namespace kit
