// One impact walks every vertex of every listed mesh, so a dent costs in proportion to the car's
// vertex count. Figures: vertices walked per second (items), for a hit on the car's flank and for
// the bare reach scan.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/damage/MeshForce.h"
#include "game/damage/VehicleDamageSystem.h"

namespace {

constexpr int kSide = 100;  // 100 x 100 = 10 000 vertices

// A car-sized rounded shell, 4.4 m long and 1.8 m wide, in rows from nose to tail.
std::shared_ptr<engine::Mesh> CarShell() {
  std::vector<glm::vec3> v;
  v.reserve(kSide * kSide);
  for (int row = 0; row < kSide; ++row) {
    const float z = -2.2f + 4.4f * static_cast<float>(row) / (kSide - 1);
    for (int col = 0; col < kSide; ++col) {
      const float a = 3.14159265f * static_cast<float>(col) / (kSide - 1);
      v.emplace_back(0.9f * std::cos(a), 0.7f * std::sin(a), z);
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("Shell");
  mesh->SetVertices(std::move(v));
  return mesh;
}

void BM_OnMeshForce10k(benchmark::State& state) {
  engine::Harness h;
  engine::InstallRender(h.engine(), engine::RenderMode::Null);
  engine::GameObject* car = engine::GameObject::Create("Car");
  car->transform().SetPosition(glm::vec3(5, 0.4f, -3));
  engine::GameObject::Create("Shell", &car->transform())
      ->AddComponent<engine::MeshRenderer>(CarShell(), nullptr);
  auto* damage = car->AddComponent<game::VehicleDamageSystem>();
  h.Step();
  // On the flank, at mid length: the first hit makes the car's own copy, outside the loop.
  const glm::vec3 flank = car->transform().TransformPoint(glm::vec3(0.9f, 0.05f, 0.3f));
  damage->OnMeshForce(flank, 0.001f);
  for (auto _ : state) benchmark::DoNotOptimize(damage->OnMeshForce(flank, 0.001f));
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_OnMeshForce10k)->Unit(benchmark::kMicrosecond);

void BM_ReachScan10k(benchmark::State& state) {
  const auto mesh = CarShell();
  const glm::vec3 origin(0.9f, 0.05f, 0.3f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        game::damage::FirstInReach(mesh->vertices(), glm::vec3(1), origin * 4.0f, 0.25f));
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_ReachScan10k)->Unit(benchmark::kMicrosecond);

}  // namespace
