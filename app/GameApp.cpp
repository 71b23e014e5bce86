#include "app/GameApp.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>

#include "app/StartupReport.h"
#include "content/shared/PlaceholderScenes.h"
#include "engine/audio/InstallAudio.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/render/InstallRender.h"
#include "engine/store/Prefs.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/InstallWorld.h"
#include "kit/consent/ConsentDialog.h"
#include "kit/popup/PopupUrl.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{std::string(engine::build::kProductName) + " " + engine::build::kVersion};
  auto* headless = cli.add_flag("--headless", out.headless, "Run without a window, on a virtual clock");
  cli.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", out.seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", out.dataDir, "Folder for the store, caches and downloads");
  cli.add_option("--seed", out.seed, "Seed of the game's random numbers");
  cli.add_option("--scene", out.scene, "Scene to start in, by name or build number");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the window after some frames, then quit")
      ->excludes(headless);
  cli.add_option("--screenshot-frame", out.screenshotFrame, "Frame the screenshot is taken at (default 5)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(1, 16384));
  cli.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(1, 16384));
  cli.add_flag("--report-startup", out.reportStartup, "Log where start-up time goes, up to the first frame");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}

namespace {

bool RequestStartScene(engine::Engine& engine, const std::string& scene) {
  if (scene.empty()) return engine.RequestScene(0);
  char* end = nullptr;
  const long number = std::strtol(scene.c_str(), &end, 10);
  if (end && *end == '\0') return engine.RequestScene(static_cast<int>(number));
  return engine.RequestScene(scene);
}

engine::PlatformOptions PlatformOptionsFor(const AppOptions& options) {
  engine::PlatformOptions po;
  po.headless = options.headless;
  po.width = options.width;
  po.height = options.height;
  po.screenshotPath = options.screenshot;
  po.screenshotFrame = options.screenshotFrame;
  po.quitAfterScreenshot = true;
  return po;
}

}  // namespace

int Run(const AppOptions& options) {
  StartupReport startup(ProcessAge());
  startup.Mark("process, libraries, options");
  // The UI font bakes on a worker while the window opens, which takes longer.
  engine::FontAtlas::PrepareDefault();
  engine::DataFolder::Set(options.dataDir);
  engine::EngineOptions eo;
  // Windowed runs follow the wall clock; headless ones stay deterministic.
  eo.virtualClock = options.headless;
  eo.seed = options.seed;
  engine::Engine engine(eo);
  try {
    engine::InstallPlatform(engine, PlatformOptionsFor(options));
  } catch (const std::exception& ex) {
    engine::Log::Error("{}", ex.what());
    return 1;
  }
  startup.Mark("platform");
  engine::Prefs::Open(engine::DataFolder::Path());
  startup.Mark("store");
  engine::InstallAudio(engine, options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
  startup.Mark("audio");
  engine::InstallWorld(engine);
  startup.Mark("world");
  engine::InstallRender(engine, options.headless ? engine::RenderMode::Null : engine::RenderMode::Gl);
  startup.Mark("renderer");
  // Dialogs open addresses only through the platform's checked opener.
  kit::SetDefaultPopupUrlOpener(&engine::Application::OpenURL);
  kit::ConsentDialog::SetDefaultUrlOpener(&engine::Application::OpenURL);
  engine::UiSystem::Install(engine);
  startup.Mark("ui");
  content::RegisterPlaceholderScenes(engine);
  if (!RequestStartScene(engine, options.scene)) return 2;
  engine.ProcessSceneLoad();
  startup.Mark("start-up scene");
  engine::Log::Info("{} {} started in scene '{}'", engine::build::kProductName, engine::build::kVersion,
                    engine.activeScene().name());

  engine::FramePacer pacer;
  int64_t frames = 0;
  while (!engine.quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && engine::Time::unscaledTimeAsDouble() >= *options.seconds) break;
    engine.Frame();
    if (++frames == 1) {
      startup.Mark("first frame");
      if (options.reportStartup)
        for (const std::string& line : startup.Lines()) engine::Log::Info(line);
    }
    if (!options.headless) pacer.Wait(engine::WindowedFrameRate());
  }
  engine::Log::Info("stopped after {} frames", frames);
  engine::Prefs::Close();
  return 0;
}

}  // namespace app
