/*
 * Answers size questions from Display and window questions from the current PlatformSystem,
 * keeping no state here. Getters that need the platform fall back to a default without one, while
 * setters ask for it through Require and do nothing when they get none.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Display.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

int Screen::width() { return Display::width(); }
int Screen::height() { return Display::height(); }
float Screen::dpi() { return Display::dpi(); }

Resolution Screen::currentResolution() {
  if (PlatformSystem* p = PlatformSystem::Current()) {
    const glm::ivec2 s = p->windowSize();
    return {s.x, s.y};
  }
  return {Display::width(), Display::height()};
}

void Screen::SetResolution(int width, int height, bool /*fullscreen*/) {
  if (PlatformSystem* p = PlatformSystem::Require("Screen.SetResolution"))
    p->SetRenderResolution(width, height);
}

bool Screen::fullScreen() {
  PlatformSystem* p = PlatformSystem::Current();
  return p && p->fullscreen();
}

void Screen::SetFullScreen(bool on) {
  if (PlatformSystem* p = PlatformSystem::Require("Screen.fullScreen")) p->SetFullscreen(on);
}

int Screen::sleepTimeout() {
  PlatformSystem* p = PlatformSystem::Current();
  return p ? p->state().screen.sleepTimeout : SleepTimeout::SystemSetting;
}

void Screen::SetSleepTimeout(int timeout) {
  if (PlatformSystem* p = PlatformSystem::Require("Screen.sleepTimeout")) {
    // ApplySleepTimeout takes no argument, so the new value has to be in the state before the
    // call.
    p->state().screen.sleepTimeout = timeout;
    p->ApplySleepTimeout();
  }
}

}  // namespace engine
