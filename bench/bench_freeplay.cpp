// Frame cost of free play as it ships: the generated city with its traffic and passers-by, the
// HUD and the controller, the player driving a fixed weave up the main street; and the same city
// at five stars, every police unit the wanted level sends out after a player on foot. Reports the
// median and the 99th percentile of single frames besides the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTesting.h"
#include "game/player/Game_Manager.h"
#include "game/police/AIContollerPolice.h"
#include "game/police/GameController.h"
#include "kit/character/Health.h"
#include "tests/support/GameFixture.h"

namespace {

void ReportSpread(benchmark::State& state, std::vector<double>& frameUs) {
  std::sort(frameUs.begin(), frameUs.end());
  if (frameUs.empty()) return;
  state.counters["medianUs"] = frameUs[frameUs.size() / 2];
  state.counters["p99Us"] = frameUs[std::min(frameUs.size() - 1, frameUs.size() * 99 / 100)];
  if (const engine::AnimatorSystem* anim = engine::AnimatorSystem::Current()) {
    state.counters["animators"] = anim->animatorCount();
    state.counters["unposed"] = anim->culledLastPass();
  }
  if (const engine::RenderSystem* rs = engine::RenderSystem::Find()) {
    state.counters["renderers"] = rs->lastFrame().renderers;
    state.counters["visible"] = rs->lastFrame().visible;
    state.counters["cameras"] = static_cast<double>(rs->cameras().size());
    state.counters["staticRenderers"] = static_cast<double>(
        std::count_if(rs->renderers().begin(), rs->renderers().end(), [](auto* r) { return r->isStatic(); }));
  }
}

double TimedStep(engine::Harness& h) {
  const auto start = std::chrono::steady_clock::now();
  h.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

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
    frameUs.push_back(TimedStep(h));
  }
  for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::D}) engine::Input::SetKey(k, false);
  ReportSpread(state, frameUs);
}

// Five stars: the melee officer, the armed wave and four police cars called, then every unit out
// chasing the player on foot (the cars pull up and let their officers out).
void BM_FreePlayFiveStarChase(benchmark::State& state) {
  testing_support::GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  testing_support::GameFixture game(options);
  engine::Harness& h = game.h();
  h.StepSeconds(2);
  engine::uitest::ClickButton("GetOutVehicle");
  h.StepSeconds(4);
  game::GameController* wanted = game::GameController::Instance();
  game::AIContollerPolice* police = game::AIContollerPolice::Instance();
  if (!wanted || !police) {
    state.SkipWithError("free play has no police");
    return;
  }
  // A player who outlives the chase: the stars stay up and the officers keep at it.
  if (game::Game_Manager* gm = game::Game_Manager::Instance(); gm && gm->Player) {
    if (auto* health = gm->Player->GetComponent<kit::Health>()) {
      health->SetMaxHealth(1e9f);
      health->SetCurrentHealth(1e9f);
    }
  }
  wanted->PedestrianHit();
  wanted->PedestrianHit();
  h.StepSeconds(2);
  wanted->PoliceHit();
  h.StepSeconds(3);
  wanted->PoliceDown();
  wanted->VehiclePoliceExtra();
  h.StepSeconds(10);
  std::vector<double> frameUs;
  for (auto _ : state) frameUs.push_back(TimedStep(h));
  ReportSpread(state, frameUs);
  state.counters["stars"] = wanted->starsShown();
  state.counters["policeOut"] =
      static_cast<double>(engine::GameObject::FindGameObjectsWithTag("Police").size());
  state.counters["policeCars"] = police->currentVehicles;
}

}  // namespace

BENCHMARK(BM_FreePlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_FreePlayFiveStarChase)->Unit(benchmark::kMicrosecond)->Iterations(1200);
