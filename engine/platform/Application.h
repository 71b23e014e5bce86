#pragma once
// The running game as its code sees it: version, product name, data folder, opening an address,
// quitting, the frame-rate goal and window focus.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  // From the build (engine/core/BuildInfo.h).
  static std::string_view version();
  static std::string_view productName();
  static const std::filesystem::path& persistentDataPath();

  // Hands an http, https or mailto address to the system opener (xdg-open), as one argument and
  // without a shell. Anything else is refused with a warning and opens nothing. Headless runs only
  // record the address. True when the address was accepted and handed on.
  static bool OpenURL(std::string_view url);
  // Every accepted address of this run, in order, windowed or not.
  static const std::vector<std::string>& openedURLs();

  // Ends the run after the current frame.
  static void Quit();

  // Frames per second the windowed loop aims at; -1 (or anything <= 0): as fast as it can.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  static bool isFocused();
  static bool isHeadless();
  // For headless runs: acts as if the window gained or lost focus. Behaviours hear it in the next
  // frame's input phase, exactly as with a real window; repeating the current state sends nothing.
  static void SimulateFocus(bool hasFocus);
};

}  // namespace engine
