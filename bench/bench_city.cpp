// The generated city: how long laying it out and building its objects take, and whole frames of
// the free-play city seen from the driver's seat at each quality level (1280x720 in a window; run
// under xvfb-run on machines without a display), with object and draw counts.

#include <benchmark/benchmark.h>

#include "bench/FrameCounters.h"
#include "content/city/CityBatching.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;
using namespace content::city;

namespace {

CityParams Square(int blocks) {
  CityParams p;
  p.blocksX = blocks;
  p.blocksZ = blocks;
  p.seed = 7;
  return p;
}

// Argument: blocks along each side.
void BM_CityLayout(benchmark::State& state) {
  const CityParams p = Square(static_cast<int>(state.range(0)));
  size_t props = 0;
  for (auto _ : state) {
    CityLayout city = GenerateCity(p);
    props = city.props.size();
    benchmark::DoNotOptimize(city);
  }
  state.counters["props"] = static_cast<double>(props);
}
BENCHMARK(BM_CityLayout)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// Building every object of a laid-out city into a scene (headless renderer), teardown excluded.
void BM_CityBuild(benchmark::State& state) {
  Log::SetPrinting(false);
  const CityLayout city = GenerateCity(Square(static_cast<int>(state.range(0))));
  size_t renderers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    InstallRender(*engine, RenderMode::Null);
    state.ResumeTiming();
    BuildCity(city, CityStyle::Normal);
    state.PauseTiming();
    renderers = GameObject::FindObjectsOfType<MeshRenderer>().size();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["renderers"] = static_cast<double>(renderers);
}
BENCHMARK(BM_CityBuild)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The free-play city as the game builds it (scenery batched), from a car on the main street,
// looking down it; by day or by night (lamps and windows lit, the lamp lights near the camera).
void BM_CityStreetFrame(benchmark::State& state) {
  Log::SetPrinting(false);
  Engine engine;
  PlatformOptions o;
  o.headless = state.range(1) == 0;
  o.vsync = false;
  try {
    InstallPlatform(engine, o);
  } catch (const std::exception& ex) {
    state.SkipWithError(ex.what());
    return;
  }
  RenderSystem& rs = InstallRender(engine, o.headless ? RenderMode::Null : RenderMode::Gl);
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  const CityStyle style = state.range(2) == 1 ? CityStyle::Night : CityStyle::Normal;
  ApplyCityEnvironment(style);
  BatchCityScenery(BuildCity(GenerateCity(Square(8)), style));
  GameObject* eye = GameObject::Create("camera");
  eye->transform().SetPosition({-1.6f, 2.2f, -90});
  eye->transform().LookAt({0, 3, 0});
  eye->AddComponent<Camera>()->SetClipPlanes(0.3f, 1000);
  engine.Frame();
  const double cpuBefore = bench::ProcessCpuMs();
  for (auto _ : state) engine.Frame();
  bench::ReportFrames(state, cpuBefore, rs.lastFrame());
}
// Arguments: quality level, window (1) or headless (0), day (0) or night (1).
BENCHMARK(BM_CityStreetFrame)
    ->Args({QualitySettings::High, 1, 0})
    ->Args({QualitySettings::Medium, 1, 0})
    ->Args({QualitySettings::Low, 1, 0})
    ->Args({QualitySettings::High, 1, 1})
    ->Args({QualitySettings::Medium, 1, 1})
    ->Args({QualitySettings::High, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
