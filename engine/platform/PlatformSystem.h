#pragma once
// The platform of one run (engine system, priority -1000): the window with its GL context, or none
// at all when headless; device events fed into engine::Input in the input phase; and at the start
// of drawing, the frame bound, sized and cleared. It also keeps what the Application, Screen,
// SystemInfo and QualitySettings facades report for this run.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/platform/PlatformState.h"
#include "engine/platform/ProcessLauncher.h"

namespace engine {

class GlWindow;
class SdlInput;

struct PlatformOptions {
  bool headless = true;
  // Window size (headless: the display size).
  int width = 1280;
  int height = 720;
  // Headless runs report this dpi; a window reports its display's.
  float headlessDpi = 96.0f;
  bool vsync = true;
  // Written after `screenshotFrame` frames when set; the run then ends if `quitAfterScreenshot`.
  std::filesystem::path screenshotPath;
  int screenshotFrame = 5;
  bool quitAfterScreenshot = true;
  // Reported when the driver or the machine does not say.
  int defaultGraphicsMemoryMB = 1024;
  int defaultProcessorFrequencyMHz = 2000;
  // The program that opens addresses in windowed runs; it gets the address as its one argument.
  std::string urlOpener = "xdg-open";
  // Replaces the opener (tests); set in a headless run it is called as a windowed run would.
  UrlLauncher urlLauncher;
};

class PlatformSystem : public EngineSystem {
 public:
  // Opens the window unless headless; throws std::runtime_error when it cannot.
  explicit PlatformSystem(PlatformOptions options);
  ~PlatformSystem() override;
  PlatformSystem(const PlatformSystem&) = delete;
  PlatformSystem& operator=(const PlatformSystem&) = delete;

  // The installed platform, or null.
  static PlatformSystem* Current() { return current_; }
  // The installed platform; null with an error line naming `what` when there is none.
  static PlatformSystem* Require(std::string_view what);

  int Priority() const override { return -1000; }
  // Pumps window and device events, delivers focus changes, handles F11 and closing.
  void OnInput() override;
  // Binds the frame's framebuffer, sets its viewport and clears it.
  void OnDraw() override;

  bool headless() const { return !window_; }
  const PlatformOptions& options() const { return options_; }
  PlatformState& state() { return state_; }
  const std::shared_ptr<GlWindow>& window() const { return window_; }

  // Full-scale size (the window's drawable area; headless: the configured size).
  glm::ivec2 windowSize() const;
  // What the game draws at: the window times the render scale (= Display).
  glm::ivec2 renderSize() const;
  void SetRenderResolution(int width, int height);
  bool fullscreen() const;
  void SetFullscreen(bool on);
  void ApplySleepTimeout();
  // GL framebuffer this frame is drawn into (0: the window); valid from OnDraw of this system.
  unsigned frameFramebuffer() const;

  ProcessLauncher& processes() { return processes_; }

 private:
  void UpdateDisplay();
  void SetFocus(bool focused);

  static inline PlatformSystem* current_ = nullptr;
  PlatformOptions options_;
  PlatformState state_;
  ProcessLauncher processes_;
  std::shared_ptr<GlWindow> window_;
  std::unique_ptr<SdlInput> input_;
  bool headlessFullscreen_ = false;
};

}  // namespace engine
