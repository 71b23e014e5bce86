#pragma once
// The date and time of day as the game reads them (daily rewards, fetch ages, timestamps). By
// default the system clock. Tests and scripted runs set a "now" of their own: from then on it
// runs with the engine's unscaled time, so a headless run's virtual seconds move the date too,
// and a countdown on screen agrees with the clock it counts towards.

#include <chrono>
#include <optional>

#include "engine/core/Time.h"

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now() {
    if (!set_) return std::chrono::system_clock::now();
    return set_->at + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::duration<double>(Time::unscaledTimeAsDouble() - set_->unscaledAt));
  }
  // From now on Now() reads `now`, plus the unscaled time that passes.
  static void Set(TimePoint now) { set_ = Setting{now, Time::unscaledTimeAsDouble()}; }
  // Jumps the set clock (or the system clock, which it then replaces) by `by`.
  static void Advance(std::chrono::system_clock::duration by) { Set(Now() + by); }
  // Back to the system clock.
  static void Clear() { set_.reset(); }
  static bool isSet() { return set_.has_value(); }

 private:
  struct Setting {
    TimePoint at;
    double unscaledAt = 0;
  };
  static inline std::optional<Setting> set_;
};

}  // namespace engine
