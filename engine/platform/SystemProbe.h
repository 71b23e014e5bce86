#pragma once
// Reads what the machine says about its memory and processor (/proc, sysfs, sysconf).

#include <optional>
#include <string_view>

namespace engine {

// "MemTotal: <n> kB" of /proc/meminfo, in MB.
std::optional<int> ParseMemTotalMB(std::string_view meminfo);
// The highest "cpu MHz" line of /proc/cpuinfo, rounded.
std::optional<int> ParseCpuInfoMHz(std::string_view cpuinfo);
// A sysfs frequency file (kHz, e.g. cpuinfo_max_freq), in MHz.
std::optional<int> ParseKHzAsMHz(std::string_view text);

struct MachineFacts {
  std::optional<int> memoryMB;
  std::optional<int> processorMHz;
};
// Memory from /proc/meminfo, else sysconf; processor from the highest cpufreq maximum in sysfs,
// else /proc/cpuinfo.
MachineFacts ProbeMachine();

}  // namespace engine
