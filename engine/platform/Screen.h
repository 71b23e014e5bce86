#pragma once
// The screen as game code sees it. On the desktop the game's "screen" is its window: the current
// resolution is the window at full scale, and SetResolution sets a render scale of that window
// (the window stays freely resizable and the picture is scaled up to fill it).

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  // The size the game draws at (= Display), after the render scale.
  static int width();
  static int height();
  static float dpi();
  // The window's drawable size at full scale (headless: the configured size).
  static Resolution currentResolution();
  // Renders at width x height of the current window size and keeps that proportion when the
  // window is resized. `fullscreen` does not switch the window mode on the desktop; F11 does.
  static void SetResolution(int width, int height, bool fullscreen);
  static bool fullScreen();
  static void SetFullScreen(bool on);
  // SleepTimeout::NeverSleep keeps the screen saver away; anything else leaves it to the system.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
};

}  // namespace engine
