#pragma once
// What the device offers, for picking a quality tier: memory, processor speed, graphics memory.

#include <optional>
#include <string>

namespace engine {

struct SystemInfoValues {
  std::optional<int> systemMemorySize;    // MB
  std::optional<int> processorFrequency;  // MHz
  std::optional<int> graphicsMemorySize;  // MB
};

class SystemInfo {
 public:
  // MB, from /proc/meminfo (or sysconf).
  static int systemMemorySize();
  // MHz of the fastest core, from sysfs (or /proc/cpuinfo); a setting when the machine does not say.
  static int processorFrequency();
  // MB, from the graphics driver where it tells; otherwise a setting (1024 unless configured).
  static int graphicsMemorySize();
  static std::string graphicsDeviceName();
  // Tests pose as another device: set fields replace the measured values until cleared.
  static void Override(const SystemInfoValues& values);
  static void ClearOverrides();
};

}  // namespace engine
