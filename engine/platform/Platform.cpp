/*
 * Adds the platform system first, because the presenter is built with the window it opened.
 */
#include "engine/platform/Platform.h"

namespace engine {

InstalledPlatform InstallPlatform(Engine& engine, PlatformOptions options) {
  // Copied out before options is moved into the platform system.
  ScreenshotOptions shot{options.screenshotPath, options.screenshotFrame, options.quitAfterScreenshot};
  InstalledPlatform out;
  out.platform = engine.AddOwnedSystem(std::make_unique<PlatformSystem>(std::move(options)));
  out.presenter =
      engine.AddOwnedSystem(std::make_unique<Presenter2D>(out.platform->window(), std::move(shot)));
  return out;
}

}  // namespace engine
