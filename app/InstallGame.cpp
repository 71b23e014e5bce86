/*
 * Puts the game together on an engine and then loads its first scene. InstallGame takes the setup
 * by value, moves each part into the installer that needs it, and reports a step name after each
 * stage. StartGame belongs after it, once the content is registered.
 */
#include "app/InstallGame.h"

#include <charconv>
#include <string>

#include "content/Content.h"
#include "engine/audio/InstallAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "engine/render/InstallRender.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/InstallWorld.h"
#include "kit/consent/ConsentDialog.h"
#include "kit/popup/PopupUrl.h"

namespace app {

InstalledGame InstallGame(engine::Engine& engine, GameSetup setup) {
  // Read before setup.platform is moved from below; the audio and renderer choices still need it.
  const bool headless = setup.platform.headless;
  // Captures setup by reference: onStep itself is never moved out, so it stays callable while the
  // other members go.
  const auto step = [&setup](std::string_view name) {
    if (setup.onStep) setup.onStep(name);
  };
  InstalledGame out;
  out.platform = engine::InstallPlatform(engine, std::move(setup.platform));
  step("platform");
  engine::InstallAudio(engine, headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
  step("audio");
  engine::InstallWorld(engine);
  step("world");
  engine::InstallRender(engine, headless ? engine::RenderMode::Visibility : engine::RenderMode::Gl);
  step("renderer");
  // Dialogs open addresses only through the platform's checked opener.
  kit::SetDefaultPopupUrlOpener(&engine::Application::OpenURL);
  kit::ConsentDialog::SetDefaultUrlOpener(&engine::Application::OpenURL);
  engine::UiSystem::Install(engine);
  step("ui");
  // Filled in before services is moved into the hub; a clock supplied by the caller is kept.
  if (!setup.services.clock) setup.services.clock = [] { return engine::WallClock::Now(); };
  out.services = &kit::ServiceHub::Install(engine, std::move(setup.services));
  out.ads = &kit::ads::AdsSimulator::Install(engine, std::move(setup.ads));
  out.notifications = &kit::LocalNotifications::Install(engine, std::move(setup.notifications));
  step("services and ads");
  content::RegisterContent(engine);
  step("content");
  return out;
}

bool StartGame(engine::Engine& engine, std::string_view scene) {
  bool ok = false;
  if (scene.empty()) {
    ok = engine.RequestScene(0);
  } else {
    int number = 0;
    const auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), number);
    // The whole text must be a number to count as one. "3" asks for build number 3, while "3b"
    // stops at the b and is looked up as a name, as is a number too large for an int.
    const bool isNumber = ec == std::errc() && end == scene.data() + scene.size();
    ok = isNumber ? engine.RequestScene(number) : engine.RequestScene(std::string(scene));
  }
  // Processes the request now instead of leaving it to the first frame, since Run logs the active
  // scene's name straight after this call.
  if (ok) engine.ProcessSceneLoad();
  return ok;
}

}  // namespace app
