#pragma once
// What the facades (Application, Screen, SystemInfo, QualitySettings) keep for one run. The
// platform system owns it, so every engine (every test) starts from the same defaults.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

namespace engine {

// Hands an accepted address to whatever opens it; false when that failed.
using UrlLauncher = std::function<bool(std::string_view url)>;

struct ApplicationState {
  std::vector<std::string> openedUrls;
  UrlLauncher launcher;  // empty: addresses are only recorded (headless)
  int targetFrameRate = -1;
  // Unknown until the window reports it; headless runs start focused.
  std::optional<bool> focused;
  std::vector<bool> simulatedFocus;  // delivered in the next input phase
};

struct ScreenState {
  int sleepTimeout = SleepTimeout::SystemSetting;
  // Render size over window size, per axis; SetResolution changes it.
  double scaleX = 1.0;
  double scaleY = 1.0;
};

struct SystemInfoState {
  int systemMemoryMB = 0;
  int processorMHz = 0;
  int graphicsMemoryMB = 0;
  std::string graphicsDeviceName;
  SystemInfoValues overrides;
};

struct QualityState {
  int level = 2;
  Signal<int, bool> changed{"QualitySettings"};  // level, applyExpensiveChanges
};

struct PlatformState {
  ApplicationState app;
  ScreenState screen;
  SystemInfoState system;
  QualityState quality;
};

}  // namespace engine
