// The vehicle models: generating a car body shell (done once per shape while any car of it
// exists), building a whole drivable car on top of the shared shells, and one dent on a car that
// already owns its copy (a crash may dent several times a second).

#include <benchmark/benchmark.h>

#include "content/vehicles/CarBodyMesh.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/VehicleMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Mesh.h"

using namespace content::vehicles;

namespace {

void BM_BodyShell(benchmark::State& state) {
  const CarProportions& p = Proportions(CarShape::Sedan);
  size_t vertices = 0;
  for (auto _ : state) {
    auto mesh = ShellMesh(p.body);
    vertices = mesh->vertexCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BodyShell)->Unit(benchmark::kMicrosecond);

void BM_MakeCarModel(benchmark::State& state) {
  engine::Harness h;
  engine::InstallRender(h.engine(), engine::RenderMode::Null);
  engine::PhysicsWorld::Install(h.engine());
  // One car keeps the shape's shells alive, as a street full of them would.
  MakeCarModel(CarShape::Sedan, 0);
  int made = 0;
  for (auto _ : state) {
    kit::CarBuild build;
    build.position = glm::vec3(static_cast<float>(made % 50) * 4, 1, static_cast<float>(made / 50) * 8);
    benchmark::DoNotOptimize(MakeCarModel(CarShape::Sedan, static_cast<uint32_t>(made), build));
    ++made;
  }
}
BENCHMARK(BM_MakeCarModel)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_DentOwnCopy(benchmark::State& state) {
  engine::Harness h;
  engine::InstallRender(h.engine(), engine::RenderMode::Null);
  engine::PhysicsWorld::Install(h.engine());
  engine::GameObject* car = MakeCarModel(CarShape::Sedan, 0);
  CarBodyMesh* body = car->GetComponent<CarModel>()->body.get();
  const glm::vec3 side = body->transform().TransformPoint(glm::vec3(-0.8f, 0, 0.5f));
  body->Dent(side, 0.5f, 0.001f);  // the copy is made once, outside the loop
  for (auto _ : state) benchmark::DoNotOptimize(body->Dent(side, 0.5f, 0.001f));
}
BENCHMARK(BM_DentOwnCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
