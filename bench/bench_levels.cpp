// Loading a mode scene with its generated levels, from the request to the end of the first frame:
// the menu unloaded, the world, the hundred level shells, the HUD, the level built and the car
// spawned, its navigation mesh read from the data folder. Each mode separately; the goal is 30 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/SceneManager.h"
#include "engine/ui/UiTesting.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/Constants.h"
#include "tests/support/GameFixture.h"

namespace {

void BM_LoadModeScene(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  // Started as a player starts: the start-up scene (its long-lived sound manager made the songs
  // once), then the menu.
  testing_support::GameFixture game;
  engine::Harness& h = game.h();
  h.Step();
  if (engine::uitest::IsShown("On_AgreeButton")) engine::uitest::ClickButton("On_AgreeButton");
  h.StepUntil([&] { return h.activeSceneIndex() == 1; }, 400);
  h.StepSeconds(2);
  game::Constants::selectedMode = mode;
  game::Constants::selectedLevel = 1;
  // The world's navigation mesh is built on the first visit and read back from then on; time the
  // loads a player makes after that one.
  h.LoadScene(game::ModeScene(mode));
  h.Step(1);
  double loadMs = 0, firstMs = 0;
  for (auto _ : state) {
    // Back and forth between the menu and the mode: only the way into the mode is timed.
    state.PauseTiming();
    h.LoadScene(1);
    h.Step(1);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(game::ModeScene(mode));
    h.Step(1);  // the frame that loads the scene
    const auto t1 = std::chrono::steady_clock::now();
    h.Step(1);  // its first frame
    const auto t2 = std::chrono::steady_clock::now();
    loadMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    firstMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.counters["loadFrameMs"] = loadMs / static_cast<double>(state.iterations());
  state.counters["firstFrameMs"] = firstMs / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_LoadModeScene)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(20);
