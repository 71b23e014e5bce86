// People: how long dressing one pedestrian takes, and one headless frame of a walking crowd (the
// animation pass samples and blends every clip, then the frame's other systems run).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "content/people/PersonBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"

using namespace content::people;

namespace {

void BM_BuildPerson(benchmark::State& state) {
  engine::Harness h;
  uint32_t seed = 1;
  for (auto _ : state) {
    engine::GameObject* p = BuildPerson(PersonLook::FromSeed(seed++), "Walker");
    benchmark::DoNotOptimize(p);
    state.PauseTiming();
    engine::DestroyImmediate(p);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildPerson);

void BM_CrowdFrame(benchmark::State& state) {
  engine::Harness h;
  engine::AnimatorSystem::Install(h.engine());
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* p = BuildPerson(PersonLook::FromSeed(static_cast<uint32_t>(i)), "Walker");
    p->transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
    p->GetComponentInChildren<engine::Animator>()->SetFloat("Forward", i % 3 == 0 ? 4.0f : 1.4f);
  }
  h.Step(30);
  for (auto _ : state) h.Step();
  state.counters["people"] = static_cast<double>(count);
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
