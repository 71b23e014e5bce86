// Effects: what building a one-shot effect costs, and whole headless frames of a busy street fight
// (burning cars, jetpacks, a shot every few frames and an explosion a second), with the number of
// live particles they keep alive.

#include <benchmark/benchmark.h>

#include "content/effects/EffectControl.h"
#include "content/effects/Effects.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;

namespace {

int LiveParticles() {
  int n = 0;
  for (const ParticleEffect* p : GameObject::FindObjectsOfType<ParticleEffect>()) n += p->particleCount();
  return n;
}

void BM_BuildExplosion(benchmark::State& state) {
  Harness h;
  InstallRender(h.engine(), RenderMode::Null);
  for (auto _ : state) {
    GameObject* go = content::MakeExplosion({0, 0, 0});
    benchmark::DoNotOptimize(go);
    state.PauseTiming();
    DestroyImmediate(go);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildExplosion)->Unit(benchmark::kMicrosecond);

// state.range(0) burning cars, each with smoke, and as many jetpacks.
void BM_StreetFightFrame(benchmark::State& state) {
  Harness h;
  InstallRender(h.engine(), RenderMode::Null);
  Display::Set(1280, 720);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition({static_cast<float>(i) * 6.0f, 0.5f, 0});
    content::MakeCarFire(&car->transform());
    content::MakeCarSmoke(&car->transform());
    GameObject* flyer = GameObject::Create("Flyer");
    flyer->transform().SetPosition({static_cast<float>(i) * 6.0f, 4, 8});
    content::MakeJetpackFlame(&flyer->transform());
  }
  h.StepGameSeconds(3);  // let the continuous effects fill up
  uint64_t frame = 0;
  for (auto _ : state) {
    if (frame % 6 == 0) {
      GameObject* gun = GameObject::Create("Gun");
      gun->transform().SetPosition({0, 1.4f, -5});
      content::MakeMuzzleFlash(&gun->transform());
      content::MakeTracer({0, 1.4f, -5}, {10, 1, 10});
      content::MakeImpactSparks({10, 1, 10}, {0, 0, -1});
      Destroy(gun, 0.3f);
    }
    if (frame % 60 == 0) content::MakeExplosion({20, 0.5f, 5});
    h.Step();
    ++frame;
  }
  state.counters["particles"] = LiveParticles();
}
BENCHMARK(BM_StreetFightFrame)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
