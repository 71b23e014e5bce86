/*
 * Holds the one shared clock state and guards its two settable rates; the negated comparisons also
 * reject NaN, leaving the old value standing.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

namespace engine {

Time::State Time::s_;

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0)) {
    Log::Error("time scale {} rejected: it must be zero or more", scale);
    return;
  }
  s_.timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0)) {
    Log::Error("fixed step {} rejected: it must be positive", step);
    return;
  }
  s_.fixedDeltaTime = step;
}

}  // namespace engine
