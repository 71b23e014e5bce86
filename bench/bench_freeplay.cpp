// Frame cost of free play as it ships: the generated city with its traffic and passers-by, the
// HUD and the controller, the player driving a fixed weave up the main street. Reports the
// median and the 99th percentile of single frames besides the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Input.h"
#include "tests/support/GameFixture.h"

namespace {

void BM_FreePlayFrame(benchmark::State& state) {
  testing_support::GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  testing_support::GameFixture game(options);
  engine::Harness& h = game.h();
  h.StepSeconds(8);  // the spawner fills the streets around the player first
  engine::Input::SetKey(engine::Key::W, true);
  std::vector<double> frameUs;
  int frame = 0;
  for (auto _ : state) {
    // Weave: two seconds straight, half a second left, two straight, half right.
    const int phase = (frame++ / 30) % 10;
    engine::Input::SetKey(engine::Key::A, phase == 4);
    engine::Input::SetKey(engine::Key::D, phase == 9);
    const auto start = std::chrono::steady_clock::now();
    h.Step();
    frameUs.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::D}) engine::Input::SetKey(k, false);
  std::sort(frameUs.begin(), frameUs.end());
  if (!frameUs.empty()) {
    state.counters["medianUs"] = frameUs[frameUs.size() / 2];
    state.counters["p99Us"] = frameUs[std::min(frameUs.size() - 1, frameUs.size() * 99 / 100)];
  }
}

}  // namespace

BENCHMARK(BM_FreePlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);
