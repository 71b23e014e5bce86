#pragma once
// The executable's options and its main loop, apart from main() so tests can drive it.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;  // stop after this much real (headless: virtual) time
  std::string dataDir;
  uint32_t seed = 12345;
  std::string scene;       // name or build number; empty: the start-up scene
  std::string screenshot;  // PNG written after `screenshotFrame` frames, then the run ends
  int screenshotFrame = 5;
  int width = 1280;  // window size (headless: the display size)
  int height = 720;
  std::string script;          // steps to play instead of the free-running loop (see app/ScriptSteps.h)
  bool reportStartup = false;  // log the start-up split after the first frame
  bool adsTestPanel = false;   // the developers' ad test panel over every scene
};

// Parses the command line; returns an exit code when the program should stop (help, bad input).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);
int Run(const AppOptions& options);

}  // namespace app
