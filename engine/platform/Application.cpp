/*
 * Static access to application-wide settings, most of which live in the current PlatformSystem's
 * state. Without a platform, the getters return fixed defaults and the setters do nothing.
 * Quitting goes to the engine instead, as a request.
 */
#include "engine/platform/Application.h"

#include "engine/core/BuildInfo.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/UrlCheck.h"

namespace engine {

std::string_view Application::version() { return build::kVersion; }
std::string_view Application::productName() { return build::kProductName; }
const std::filesystem::path& Application::persistentDataPath() { return DataFolder::Path(); }

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open '{}': only http, https and mailto addresses are opened",
                 Log::Printable(url, 200));
    return false;
  }
  PlatformSystem* p = PlatformSystem::Require("Application.OpenURL");
  if (!p) return false;
  ApplicationState& app = p->state().app;
  // Recorded before the launcher runs, so openedURLs() also lists addresses that it fails to open.
  // Without a launcher, recording alone counts as success.
  app.openedUrls.emplace_back(url);
  if (!app.launcher) return true;
  return app.launcher(url);
}

const std::vector<std::string>& Application::openedURLs() {
  // The function returns a reference, so the empty list has to outlive the call.
  static const std::vector<std::string> none;
  PlatformSystem* p = PlatformSystem::Current();
  return p ? p->state().app.openedUrls : none;
}

void Application::Quit() { Engine::Get().RequestQuit(); }

int Application::targetFrameRate() {
  PlatformSystem* p = PlatformSystem::Current();
  return p ? p->state().app.targetFrameRate : -1;
}

void Application::SetTargetFrameRate(int fps) {
  if (PlatformSystem* p = PlatformSystem::Require("Application.targetFrameRate"))
    p->state().app.targetFrameRate = fps;
}

bool Application::isFocused() {
  PlatformSystem* p = PlatformSystem::Current();
  // Focus that has not been reported yet counts as focused.
  return !p || p->state().app.focused.value_or(true);
}

bool Application::isHeadless() {
  PlatformSystem* p = PlatformSystem::Current();
  return !p || p->headless();
}

void Application::SimulateFocus(bool hasFocus) {
  // Queued in call order; isFocused() does not change through this call itself.
  if (PlatformSystem* p = PlatformSystem::Require("Application.SimulateFocus"))
    p->state().app.simulatedFocus.push_back(hasFocus);
}

}  // namespace engine
