/*
 * Turns a UTC time point into local ticks by adding the zone offset and the epoch constant.
 */
#include "game/menus/ClockTicks.h"

#include <ctime>

#include "engine/core/WallClock.h"

namespace game {

uint64_t LocalTicks(std::chrono::system_clock::time_point utc) {
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(utc.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is in seconds east of UTC and a second has 10,000,000 ticks, so UTC+2 gives 7200 s,
  // or 72,000,000,000 ticks.
  const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * 10000000;
  return kUnixEpochTicks + static_cast<uint64_t>(since / 100 + offsetTicks);
}

uint64_t NowTicks() { return LocalTicks(engine::WallClock::Now()); }

}  // namespace game
