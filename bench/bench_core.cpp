// Frame cost of the core: behaviours with an Update, and timed sequences resumed every frame;
// and the plumbing every layer leans on: signals, the main-thread queue, the random stream.

#include <benchmark/benchmark.h>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Signal.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// The update is a single addition, so the measured time is mostly the engine's cost of reaching
// it.
class Spinner : public Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

class Idle : public Behaviour {};

class Waiter : public Behaviour {
 public:
  int resumes = 0;
  // The loop has no exit, so the sequence suspends again after each resume and the load stays the
  // same from frame to frame.
  Coroutine Loop() {
    for (;;) {
      co_await NextFrame{};
      ++resumes;
    }
  }
};

void BM_FrameWithUpdates(benchmark::State& state) {
  Harness h;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("b");
    go->AddComponent<Spinner>();
    go->AddComponent<Idle>();  // idle props must cost nothing per frame
  }
  // One step before timing keeps the objects' first-frame work out of the figures.
  h.Step();
  for (auto _ : state) h.Step();
  // Items count the updating behaviours only: 10000 per step, though as many idle ones are
  // present.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameResumingSequences(benchmark::State& state) {
  Harness h;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // The sequence runs on the same object whose counter it increments, so it must not outlive
    // that object.
    w->StartCoroutine(w->Loop());
  }
  h.Step();
  for (auto _ : state) h.Step();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameResumingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SceneLoadOf10000Objects(benchmark::State& state) {
  Harness h;
  h.RegisterScene("MainMenu", [] {
    for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  });
  h.RegisterScene("RivexGamePlay", [] {});
  // One iteration is two loads, the full scene and then the empty one, so the figure is not the
  // cost of a single load.
  for (auto _ : state) {
    h.LoadScene("MainMenu");
    h.LoadScene("RivexGamePlay");
  }
}
BENCHMARK(BM_SceneLoadOf10000Objects)->Unit(benchmark::kMillisecond);

void BM_SignalInvokeOfEightListeners(benchmark::State& state) {
  Signal<int> signal;
  int sum = 0;
  // The listeners hold a reference to the local sum, so the signal must not be invoked once sum is
  // gone. Each invoke calls all eight, hence eight items per iteration.
  for (int i = 0; i < 8; ++i) signal.AddListener([&sum](int v) { sum += v; });
  for (auto _ : state) signal.Invoke(1);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_SignalInvokeOfEightListeners);

void BM_MainThreadQueuePostAndDrain(benchmark::State& state) {
  double now = 0;
  // The queue reads time through this lambda, so the benchmark moves the clock by hand and no real
  // waiting enters the figures.
  MainThreadQueue queue([&now] { return now; });
  const int n = static_cast<int>(state.range(0));
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) queue.Post([&ran] { ++ran; });
    for (int i = 0; i < n / 10; ++i) queue.PostAfter(0.5, [&ran] { ++ran; });
    // The delayed tasks are due 0.5 s after posting; moving the clock by 1 s first makes them due
    // in this round's drain. Without it they would pile up from round to round.
    now += 1;
    queue.Drain();
  }
  benchmark::DoNotOptimize(ran);
  // For n = 1000 a round counts 1000 immediate and 100 delayed tasks, 1100 items.
  state.SetItemsProcessed(state.iterations() * (n + n / 10));
}
BENCHMARK(BM_MainThreadQueuePostAndDrain)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RandomStreamSmallRange(benchmark::State& state) {
  // A fixed seed makes each run start from the same point in the stream.
  RandomStream rng(1);
  int sum = 0;
  for (auto _ : state) sum += rng.Range(0, 6);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RandomStreamSmallRange);

}  // namespace
