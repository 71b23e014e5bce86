#include "app/GameApp.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include "engine/core/BuildInfo.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{std::string(engine::build::kProductName) + " " + engine::build::kVersion};
  cli.add_flag("--headless", out.headless, "Run without a window, on a virtual clock");
  cli.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", out.seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", out.dataDir, "Folder for the store, caches and downloads");
  cli.add_option("--seed", out.seed, "Seed of the game's random numbers");
  cli.add_option("--scene", out.scene, "Scene to start in, by name or build number");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}

namespace {

// Until the game's content registers real scenes, every scene of the build list starts empty.
void RegisterEmptyScenes(engine::Engine& engine) {
  for (const std::string& name : engine.buildList()) {
    if (!engine.HasSceneBuilder(name)) engine.RegisterScene(name, [] {});
  }
}

bool RequestStartScene(engine::Engine& engine, const std::string& scene) {
  if (scene.empty()) return engine.RequestScene(0);
  char* end = nullptr;
  const long number = std::strtol(scene.c_str(), &end, 10);
  if (end && *end == '\0') return engine.RequestScene(static_cast<int>(number));
  return engine.RequestScene(scene);
}

}  // namespace

int Run(const AppOptions& options) {
  engine::DataFolder::Set(options.dataDir);
  engine::EngineOptions eo;
  eo.virtualClock = options.headless;
  eo.seed = options.seed;
  engine::Engine engine(eo);
  RegisterEmptyScenes(engine);
  if (!RequestStartScene(engine, options.scene)) return 2;
  engine.ProcessSceneLoad();
  engine::Log::Info("{} {} started in scene '{}'", engine::build::kProductName, engine::build::kVersion,
                    engine.activeScene().name());

  int64_t frames = 0;
  while (!engine.quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && engine::Time::unscaledTimeAsDouble() >= *options.seconds) break;
    if (!options.headless && !options.frames && !options.seconds) {
      // No window layer yet: a windowed run without limits would spin forever.
      engine::Log::Warning("this build has no window yet; use --headless with --frames or --seconds");
      break;
    }
    engine.Frame();
    ++frames;
  }
  engine::Log::Info("stopped after {} frames", frames);
  return 0;
}

}  // namespace app
