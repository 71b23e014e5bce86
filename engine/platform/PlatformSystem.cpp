/*
 * Keeps the window, the input and the published Display size in step during a run. The size the
 * game draws at is derived, not stored: windowSize times the scale in state_.screen, so
 * UpdateDisplay has to follow whatever changes either one. Each input phase collects finished
 * child processes, delivers focus changes, pumps SDL events and publishes the size; the draw phase
 * then begins the window's frame at that derived size. Without a window the same calls work from
 * the options and a remembered full-screen flag.
 */
#include "engine/platform/PlatformSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/BuildInfo.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SystemProbe.h"

namespace engine {
namespace {
// Beyond this a scaled frame only costs memory; the picture is scaled down again anyway.
constexpr double kMaxRenderScale = 2.0;
}  // namespace

PlatformSystem::PlatformSystem(PlatformOptions options) : options_(std::move(options)) {
  const MachineFacts facts = ProbeMachine();
  // An unknown memory size is reported as 0, while the processor speed below falls back to a
  // configured value.
  state_.system.systemMemoryMB = facts.memoryMB.value_or(0);
  if (!facts.memoryMB) Log::Warning("the machine does not say how much memory it has");
  state_.system.processorMHz = facts.processorMHz.value_or(options_.defaultProcessorFrequencyMHz);
  if (!facts.processorMHz)
    Log::Warning("the machine does not say its processor frequency; using {} MHz",
                 options_.defaultProcessorFrequencyMHz);

  if (!options_.headless) {
    window_ = GlWindow::Open({build::kProductName, options_.width, options_.height, options_.vsync});
    input_ = std::make_unique<SdlInput>();
    state_.system.graphicsMemoryMB = window_->graphicsMemoryMB().value_or(options_.defaultGraphicsMemoryMB);
    state_.system.graphicsDeviceName = window_->rendererName();
  } else {
    state_.system.graphicsMemoryMB = options_.defaultGraphicsMemoryMB;
    state_.system.graphicsDeviceName = "Null Device";
    state_.app.focused = true;
  }

  // A launcher given in the options wins, even in a headless run; otherwise only windowed runs get
  // one.
  if (options_.urlLauncher) {
    state_.app.launcher = options_.urlLauncher;
  } else if (!options_.headless) {
    // The lambda holds this, so a copy of it must not be called after the system is destroyed.
    state_.app.launcher = [this](std::string_view url) {
      // The address is passed as a single argument, with no shell to split or expand it.
      const std::string argv[] = {options_.urlOpener, std::string(url)};
      // True means the opener was started, not that it managed to open the address.
      return processes_.Spawn(argv).has_value();
    };
  }

  if (current_) Log::Warning("a second platform replaces the installed one");
  // Set after the window has opened, so an exception from Open leaves the pointer as it was.
  current_ = this;
  ApplySleepTimeout();
  UpdateDisplay();
}

PlatformSystem::~PlatformSystem() {
  // A later platform may have taken over the pointer, and then it must stay.
  if (current_ == this) current_ = nullptr;
  Display::Set(1280, 720, 96.0f);
}

// Callers have to check for null: the error is logged, not thrown.
PlatformSystem* PlatformSystem::Require(std::string_view what) {
  if (!current_) Log::Error("{} needs the platform, and none is installed", what);
  return current_;
}

glm::ivec2 PlatformSystem::windowSize() const {
  if (window_) return window_->drawableSize();
  return {std::max(1, options_.width), std::max(1, options_.height)};
}

glm::ivec2 PlatformSystem::renderSize() const {
  const glm::ivec2 base = windowSize();
  // A 1280x720 window at scale 0.5 gives 640x360. Rounding could reach 0 for tiny sizes, hence the
  // floor of 1.
  return {std::max(1, static_cast<int>(std::lround(base.x * state_.screen.scaleX))),
          std::max(1, static_cast<int>(std::lround(base.y * state_.screen.scaleY)))};
}

void PlatformSystem::SetRenderResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("screen resolution {}x{} refused: both sides must be positive", width, height);
    return;
  }
  const glm::ivec2 base = windowSize();
  // The request is kept as a ratio, so it follows later resizes: 640 wide in a 1280 window is 0.5,
  // and becomes 960 when the window grows to 1920. Asking for 3840 in a 1280 window would be 3.0
  // and is held at 2.0, which draws 2560.
  state_.screen.scaleX = std::min(kMaxRenderScale, static_cast<double>(width) / base.x);
  state_.screen.scaleY = std::min(kMaxRenderScale, static_cast<double>(height) / base.y);
  UpdateDisplay();
}

bool PlatformSystem::fullscreen() const { return window_ ? window_->fullscreen() : headlessFullscreen_; }

void PlatformSystem::SetFullscreen(bool on) {
  if (!window_) {
    headlessFullscreen_ = on;
    return;
  }
  window_->SetFullscreen(on);
  UpdateDisplay();
}

void PlatformSystem::ApplySleepTimeout() {
  // Only NeverSleep holds the screen saver back; other values leave it allowed.
  if (window_) window_->SetScreenSaverAllowed(state_.screen.sleepTimeout != SleepTimeout::NeverSleep);
}

unsigned PlatformSystem::frameFramebuffer() const { return window_ ? window_->frameFramebuffer() : 0; }

void PlatformSystem::UpdateDisplay() {
  const glm::ivec2 r = renderSize();
  Display::Set(r.x, r.y, window_ ? window_->dpi() : options_.headlessDpi);
}

void PlatformSystem::SetFocus(bool focused) {
  // An empty optional equals neither true nor false, so the window's first report is delivered
  // whichever it is.
  if (state_.app.focused == focused) return;
  state_.app.focused = focused;
  Engine::Get().SendApplicationFocus(focused);
}

void PlatformSystem::OnInput() {
  processes_.ReapFinished();
  std::vector<bool> simulated;
  // Taking the queue out first means a focus handler may queue another change without disturbing
  // the loop; that one waits for the next input phase.
  simulated.swap(state_.app.simulatedFocus);
  for (bool f : simulated) SetFocus(f);
  if (!window_) return;

  // Pairs the size mouse events are measured in with the size the game draws at. It is built once,
  // so a resize among these events counts from the next call.
  const PointerMapping mapping{window_->pointSize(), renderSize()};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      Engine::Get().RequestQuit();
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == window_->id()) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Engine::Get().RequestQuit(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
        default: break;
      }
    } else {
      // Takes what is neither a quit nor an event of this window.
      input_->Feed(e, mapping);
    }
  }
  // Checked after the pump, so a press that arrived in this phase already counts.
  if (Input::GetKeyDown(Key::F11)) SetFullscreen(!fullscreen());
  // Resizes arrive as events, and fullscreen switches change the size without one on some desktops.
  UpdateDisplay();
}

void PlatformSystem::OnDraw() {
  if (window_) window_->BeginFrame(renderSize());
}

}  // namespace engine
