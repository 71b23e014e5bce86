/*
 * Serves the device figures kept in the platform's state, with an override taking precedence over
 * the measured number. The numeric getters share one helper; without a platform they give 0, and
 * the device name comes back empty.
 */
#include "engine/platform/SystemInfo.h"

#include "engine/platform/PlatformSystem.h"

namespace engine {
namespace {

// `field` selects which override to look at, and `measured` fetches the fallback from the same
// state, so a getter only has to name its pair.
template <typename Pick>
int Value(const char* what, std::optional<int> SystemInfoValues::*field, Pick measured) {
  PlatformSystem* p = PlatformSystem::Require(what);
  if (!p) return 0;
  const SystemInfoState& s = p->state().system;
  // The argument of value_or is evaluated first, so `measured` runs even when an override is set
  // and should stay a plain read.
  return (s.overrides.*field).value_or(measured(s));
}

}  // namespace

int SystemInfo::systemMemorySize() {
  return Value("SystemInfo.systemMemorySize", &SystemInfoValues::systemMemorySize,
               [](const SystemInfoState& s) { return s.systemMemoryMB; });
}

int SystemInfo::processorFrequency() {
  return Value("SystemInfo.processorFrequency", &SystemInfoValues::processorFrequency,
               [](const SystemInfoState& s) { return s.processorMHz; });
}

int SystemInfo::graphicsMemorySize() {
  return Value("SystemInfo.graphicsMemorySize", &SystemInfoValues::graphicsMemorySize,
               [](const SystemInfoState& s) { return s.graphicsMemoryMB; });
}

std::string SystemInfo::graphicsDeviceName() {
  PlatformSystem* p = PlatformSystem::Require("SystemInfo.graphicsDeviceName");
  return p ? p->state().system.graphicsDeviceName : std::string();
}

void SystemInfo::Override(const SystemInfoValues& values) {
  PlatformSystem* p = PlatformSystem::Require("SystemInfo.Override");
  if (!p) return;
  SystemInfoValues& o = p->state().system.overrides;
  // Merged field by field: overriding memory in one call and frequency in the next leaves both in
  // force, until ClearOverrides drops them together.
  if (values.systemMemorySize) o.systemMemorySize = values.systemMemorySize;
  if (values.processorFrequency) o.processorFrequency = values.processorFrequency;
  if (values.graphicsMemorySize) o.graphicsMemorySize = values.graphicsMemorySize;
}

void SystemInfo::ClearOverrides() {
  if (PlatformSystem* p = PlatformSystem::Current()) p->state().system.overrides = {};
}

}  // namespace engine
