// Navigation costs: building the mesh of a city-sized scene at load, and one crowd update.

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

using namespace engine;

namespace {

// A 400 x 400 m ground with a grid of 20 m blocks: a building box of varying footprint and height
// in most blocks, roads between them, and a few empty plazas. With `areas` the ground is marked as
// a city marks it: pavement everywhere, a 6 m street along every block edge, crossings at the ends.
NavGeometry City(int* buildings = nullptr, bool areas = false) {
  NavGeometry g;
  g.AddGroundQuad(glm::vec3(0.0f), 400.0f, 400.0f);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  int count = 0;
  for (int bz = 0; bz < 20; ++bz) {
    for (int bx = 0; bx < 20; ++bx) {
      if (next() < 0.2f) continue;  // plaza
      const glm::vec3 center(-190.0f + 20.0f * static_cast<float>(bx), 0.0f,
                             -190.0f + 20.0f * static_cast<float>(bz));
      const glm::vec3 half(4.0f + 3.0f * next(), 5.0f + 15.0f * next(), 4.0f + 3.0f * next());
      g.AddBox(center + glm::vec3(0, half.y, 0), half);
      ++count;
    }
  }
  if (buildings) *buildings = count;
  if (!areas) return g;
  g.MarkArea(glm::vec3(0.0f), {400, 4, 400}, kNavSidewalkArea);
  for (int i = 0; i <= 20; ++i) {
    const float line = -200.0f + 20.0f * static_cast<float>(i);
    g.MarkArea({line, 0, 0}, {6, 4, 400}, kNavRoadArea);
    g.MarkArea({0, 0, line}, {400, 4, 6}, kNavRoadArea);
  }
  for (int z = 0; z <= 20; ++z) {
    for (int x = 0; x <= 20; ++x) {
      const glm::vec3 j(-200.0f + 20.0f * static_cast<float>(x), 0, -200.0f + 20.0f * static_cast<float>(z));
      g.MarkArea(j + glm::vec3(4.5f, 0, 0), {2, 4, 6}, kNavCrossingArea);
      g.MarkArea(j + glm::vec3(0, 0, 4.5f), {6, 4, 2}, kNavCrossingArea);
    }
  }
  return g;
}

void BM_BuildCityNavMesh(benchmark::State& state) {
  Log::SetPrinting(false);
  int buildings = 0;
  const NavGeometry city = City(&buildings, state.range(1) != 0);
  NavBuildSettings settings;
  settings.workerThreads = static_cast<int>(state.range(0));
  int tiles = 0, polys = 0;
  for (auto _ : state) {
    auto mesh = NavMeshData::Build(city, settings);
    if (!mesh) {
      state.SkipWithError("build failed");
      break;
    }
    tiles = mesh->tileCount();
    polys = mesh->polygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["buildings"] = buildings;
  state.counters["tiles"] = tiles;
  state.counters["polygons"] = polys;
  Log::SetPrinting(true);
}
// Workers (0: one per hardware thread, at most 8, as at scene load); areas marked or not (a marked
// mesh keeps areas apart with the costlier watershed partition).
BENCHMARK(BM_BuildCityNavMesh)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Pedestrians walking between corners of a few city blocks; each turns back on arrival, so the
// crowd keeps planning, steering and avoiding for as long as the benchmark runs.
void BM_CrowdUpdate(benchmark::State& state) {
  Log::SetPrinting(false);
  Harness h;
  NavSystem* nav = NavSystem::Install(h.engine());
  NavGeometry block;
  block.AddGroundQuad(glm::vec3(0.0f), 80.0f, 80.0f);
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * 15.0f, z = (i / 2 ? 1.0f : -1.0f) * 15.0f;
    block.AddBox({x, 10, z}, {8, 10, 8});
  }
  nav->Build(block);
  const int n = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> home, away;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    home.push_back({-35.0f + 70.0f * t, 0, -32.0f});
    away.push_back({35.0f - 70.0f * t, 0, 32.0f - 4.0f * t});
    GameObject* go = GameObject::Create("Pedestrian");
    go->transform().SetPosition(home.back());
    agents.push_back(go->AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(away.back());
  }
  int frame = 0;
  for (auto _ : state) {
    nav->Step(1.0f / 60.0f);
    if (++frame % 30 == 0) {
      for (int i = 0; i < n; ++i) {
        NavMeshAgent* a = agents[static_cast<size_t>(i)];
        if (a->pathPending() || a->remainingDistance() > 1.0f) continue;
        const bool goingAway = glm::distance(a->destination(), away[static_cast<size_t>(i)]) < 1.0f;
        a->SetDestination(goingAway ? home[static_cast<size_t>(i)] : away[static_cast<size_t>(i)]);
      }
    }
  }
  // Agents under way at the end: a stuck crowd would be cheap and prove nothing.
  int moving = 0;
  for (NavMeshAgent* a : agents) moving += glm::length(a->velocity()) > 0.5f;
  state.counters["agents"] = n;
  state.counters["moving"] = moving;
  Log::SetPrinting(true);
}
BENCHMARK(BM_CrowdUpdate)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
