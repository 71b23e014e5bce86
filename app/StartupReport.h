#pragma once
// Where start-up time goes: from the process's creation through each step of start-up to the first
// presented frame. `--report-startup` prints it; unprinted, a step costs one clock read.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class StartupReport {
 public:
  using Clock = std::chrono::steady_clock;
  struct Step {
    std::string name;
    double ms = 0;  // since the previous step (the first: since `beforeFirst` ago)
  };

  // Counts from now, plus `beforeFirst` (the time the process lived before the report existed).
  explicit StartupReport(Clock::duration beforeFirst = {});
  // Closes the step that ends now under `name`.
  void Mark(std::string_view name);
  const std::vector<Step>& steps() const { return steps_; }
  double totalMs() const;
  // One line per step with its share, then the total.
  std::vector<std::string> Lines() const;

 private:
  Clock::time_point last_;
  std::vector<Step> steps_;
};

// Seconds after boot at which a process was created, read from its /proc/<pid>/stat line (field
// 22, in clock ticks); empty for a line that does not parse. The name field may hold spaces and
// parentheses, so fields are counted from its last ')'.
std::optional<double> ProcessStartSeconds(std::string_view statLine, long ticksPerSecond);

// How long this process has existed (exec, loading libraries, static set-up included), to the
// kernel's clock tick; zero when the system does not say.
StartupReport::Clock::duration ProcessAge();

}  // namespace app
