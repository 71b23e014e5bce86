/*
 * Turns the command line into AppOptions and drives one run of the game from them. Run loads the
 * script, opens the store, builds the engine, installs the game and loads the first scene, in that
 * order. It then either plays the script or runs frames until the engine asks to quit or a frame
 * or time limit is reached. Once the store is open, each return from Run closes it first. The exit
 * code is 0 for a normal end, 1 when the store or the install fails, and 2 for a bad script or
 * scene.
 */
#include "app/GameApp.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "app/InstallGame.h"
#include "app/ScriptRunner.h"
#include "app/StartupReport.h"
#include "content/ads/TestAdsPanel.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/FontAtlas.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{std::string(engine::build::kProductName) + " " + engine::build::kVersion};
  auto* headless = cli.add_flag("--headless", out.headless, "Run without a window, on a virtual clock");
  cli.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", out.seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", out.dataDir, "Folder for the store, caches and downloads");
  cli.add_option("--seed", out.seed, "Seed of the game's random numbers");
  cli.add_option("--scene", out.scene, "Scene to start in, by name or build number");
  // The headless flag's handle is kept for this exclusion: giving both options is a parse error,
  // so Run never sees the pair from the command line.
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the window after some frames, then quit")
      ->excludes(headless);
  cli.add_option("--screenshot-frame", out.screenshotFrame, "Frame the screenshot is taken at (default 5)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(1, 16384));
  cli.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(1, 16384));
  cli.add_option("--script", out.script, "Play the steps of this file, then quit (exit 2 on a bad step)");
  cli.add_flag("--report-startup", out.reportStartup, "Log where start-up time goes, up to the first frame");
  cli.add_flag("--ads-test-panel", out.adsTestPanel, "Show the developers' ad test panel over every scene");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help as well as for bad input. exit() prints the matching text and gives
    // 0 for help and a non-zero code for an error, so the caller can return the value as it is.
    return cli.exit(e);
  }
  return std::nullopt;
}

namespace {

// Only the fields that options control are set; ads and services keep their defaults, and Run adds
// the step callback afterwards.
GameSetup SetupFor(const AppOptions& options) {
  GameSetup setup;
  engine::PlatformOptions& po = setup.platform;
  po.headless = options.headless;
  po.width = options.width;
  po.height = options.height;
  po.screenshotPath = options.screenshot;
  po.screenshotFrame = options.screenshotFrame;
  po.quitAfterScreenshot = true;
  // A headless run (CI, soak) never pops reminders onto the desktop of whoever runs it.
  setup.notifications.desktop = !options.headless;
  return setup;
}

// Plays the script in place of the free-running loop; the run ends with it.
int RunScripted(engine::Engine& engine, const InstalledGame& game, const AppOptions& options,
                const script::Parsed& steps) {
  engine::FramePacer pacer;
  script::RunnerHooks hooks;
  // The hook captures locals by reference, which holds because RunScript returns before they go
  // out of scope. A headless run skips the wait and plays as fast as frames can be computed.
  hooks.frame = [&] {
    engine.Frame();
    if (!options.headless) pacer.Wait(engine::Application::targetFrameRate());
  };
  hooks.print = [](std::string_view line) {
    // A string_view need not end in a zero, so the length is passed. Flushing after each line lets
    // a program reading the pipe see a result as soon as its step ran.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  if (!options.headless) hooks.presenter = game.platform.presenter;
  const script::RunResult result = script::RunScript(steps.steps, engine, hooks);
  if (result.exitCode != 0) std::fprintf(stderr, "%s\n", result.error.c_str());
  engine::Log::Info("script ended at frame {}", engine::Time::frameCount());
  return result.exitCode;
}

}  // namespace

int Run(const AppOptions& options) {
  StartupReport startup(ProcessAge());
  startup.Mark("process, libraries, options");
  // The UI font bakes on a worker while the window opens, which takes longer.
  engine::FontAtlas::PrepareDefault();
  script::Parsed steps;
  // Parsing comes before the store and the window, so a typo in the script ends the run with
  // nothing opened and nothing to close.
  if (!options.script.empty()) {
    steps = script::LoadScript(options.script);
    if (!steps.ok()) {
      std::fprintf(stderr, "%s\n", steps.error.c_str());
      return 2;
    }
  }
  // The folder must be set first, because the next statement asks DataFolder for the path it opens
  // the store in.
  engine::DataFolder::Set(options.dataDir);
  // The store's lock is taken before any window opens, so a refused second copy shows nothing.
  if (const auto opened = engine::Prefs::Open(engine::DataFolder::Path()); opened.refused) {
    engine::Log::Error("{}", opened.message);
    return 1;
  }
  startup.Mark("store");
  engine::EngineOptions eo;
  // Windowed runs follow the wall clock; headless ones stay deterministic.
  eo.virtualClock = options.headless;
  eo.seed = options.seed;
  engine::Engine engine(eo);
  // Declared outside the try block because the scripted run below still needs the platform's
  // presenter.
  InstalledGame game;
  try {
    GameSetup setup = SetupFor(options);
    setup.onStep = [&startup](std::string_view step) { startup.Mark(step); };
    game = InstallGame(engine, std::move(setup));
  } catch (const std::exception& ex) {
    engine::Log::Error("{}", ex.what());
    engine::Prefs::Close();
    return 1;
  }
  if (!StartGame(engine, options.scene)) {
    engine::Prefs::Close();
    return 2;
  }
  startup.Mark("start-up scene");
  if (options.adsTestPanel) content::ShowTestAdsPanel();
  engine::Log::Info("{} {} started in scene '{}'", engine::build::kProductName, engine::build::kVersion,
                    engine.activeScene().name());
  // The script decides when the run ends: --frames and --seconds are read only by the loop further
  // down.
  if (!options.script.empty()) {
    const int code = RunScripted(engine, game, options, steps);
    engine::Prefs::Close();
    return code;
  }

  engine::FramePacer pacer;
  int64_t frames = 0;
  while (!engine.quitRequested()) {
    // Both limits are tested before a frame runs. With --frames 3 the loop runs at counts 0, 1 and
    // 2 and stops at 3; --frames 0 runs none, which differs from leaving the option out. The time
    // limit is also seen only between frames, so the last frame may carry the clock past it.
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
