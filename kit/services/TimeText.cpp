#include "kit/services/TimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace kit {

std::int64_t ToUnixMillis(std::chrono::system_clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromUnixMillis(std::int64_t millis) {
  // The clock counts finer than milliseconds: clamp first so the conversion cannot overflow.
  using Clock = std::chrono::system_clock;
  constexpr std::int64_t kLimit =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration::max()).count();
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::milliseconds(std::clamp(millis, -kLimit, kLimit))));
}

std::string UtcTimestamp(std::chrono::system_clock::time_point when) {
  const std::int64_t ms = ToUnixMillis(when);
  // Floor towards the past so times before 1970 still get a millisecond part in 0..999.
  std::int64_t seconds = ms / 1000;
  std::int64_t millis = ms % 1000;
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
}

}  // namespace kit
