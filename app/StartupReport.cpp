/*
 * Times start-up as a chain of named steps and formats them for printing. One running time stamp
 * links the steps: a mark charges the time since the stamp to its step, then moves the stamp, so
 * steps leave no gaps and keep the order of the calls. The free functions derive the process's age
 * from the kernel's stat line and the boot clock, in the form the constructor takes to set the
 * first stamp back.
 */
#include "app/StartupReport.h"

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>

namespace app {

StartupReport::StartupReport(Clock::duration beforeFirst) : last_(Clock::now() - beforeFirst) {}

void StartupReport::Mark(std::string_view name) {
  const Clock::time_point now = Clock::now();
  steps_.push_back({std::string(name), std::chrono::duration<double, std::milli>(now - last_).count()});
  last_ = now;
}

double StartupReport::totalMs() const {
  double total = 0;
  for (const Step& s : steps_) total += s.ms;
  return total;
}

std::vector<std::string> StartupReport::Lines() const {
  const double total = totalMs();
  std::vector<std::string> out;
  // With a zero total the share prints as 0 instead of dividing by zero; 30 ms of 120 ms prints as
  // 25.0 %.
  for (const Step& s : steps_)
    out.push_back(fmt::format("start-up: {:<26} {:7.1f} ms {:5.1f} %", s.name, s.ms,
                              total > 0 ? 100.0 * s.ms / total : 0.0));
  out.push_back(fmt::format("start-up: {:<26} {:7.1f} ms", "total", total));
  return out;
}

std::optional<double> ProcessStartSeconds(std::string_view statLine, long ticksPerSecond) {
  const size_t close = statLine.rfind(')');
  // An empty line, as after a failed read, stops here, and so does the -1 that sysconf returns on
  // failure.
  if (close == std::string_view::npos || ticksPerSecond <= 0) return std::nullopt;
  // After the name come field 3 (state) onwards; the start time is field 22.
  std::string_view rest = statLine.substr(close + 1);
  constexpr int kFieldsToSkip = 22 - 3;
  // Pass 0 meets field 3, so pass 19 meets field 22; the 19 fields between are dropped unparsed.
  for (int field = 0; field <= kFieldsToSkip; ++field) {
    const size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(begin);
    // The last field has no space after it, and the minimum turns npos into the remaining length.
    const size_t end = std::min(rest.find(' '), rest.size());
    if (field == kFieldsToSkip) {
      unsigned long long ticks = 0;
      const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + end, ticks);
      // The whole field must be digits: "12x" is refused, not read as 12.
      if (ec != std::errc() || ptr != rest.data() + end) return std::nullopt;
      // 12345 ticks at 100 per second give 123.45 s.
      return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
    }
    rest.remove_prefix(end);
  }
  return std::nullopt;
}

StartupReport::Clock::duration ProcessAge() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  std::getline(in, line);
  const auto started = ProcessStartSeconds(line, sysconf(_SC_CLK_TCK));
  // The kernel's start time includes time spent suspended, as CLOCK_BOOTTIME does; CLOCK_MONOTONIC
  // would give too small an age after a suspend.
  timespec now{};
  // Without the kernel's word the report simply starts at main.
  if (!started || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return {};
  const double age = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - *started;
  // A negative age would put the first stamp in the future and make the first step's time
  // negative.
  if (age < 0) return {};
  return std::chrono::duration_cast<StartupReport::Clock::duration>(std::chrono::duration<double>(age));
}

}  // namespace app
