// Whole frames of a city block: 5 000 boxes, a sky and one sun, drawn at 1280x720 in a window
// (run under xvfb-run on machines without a display), at each quality level. Also the headless
// renderer's bookkeeping (visibility for every renderer and camera) for the same scene, and the
// cost of a mini map camera drawing into a render texture.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameCounters.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/CapturedImage.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Presenter2D.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Buildings of varied heights on a 100 x 50 grid, a handful of facade colours, as the city uses.
void BuildCity() {
  auto box = Mesh::Box();
  const std::array<std::shared_ptr<Material>, 6> facades = {
      Material::CreateLit({0.8f, 0.75f, 0.7f, 1}), Material::CreateLit({0.6f, 0.62f, 0.7f, 1}),
      Material::CreateLit({0.7f, 0.5f, 0.4f, 1}),  Material::CreateLit({0.9f, 0.9f, 0.85f, 1}),
      Material::CreateLit({0.4f, 0.45f, 0.5f, 1}), Material::CreateLit({0.75f, 0.7f, 0.5f, 1})};
  for (int i = 0; i < 5000; ++i) {
    const int x = i % 100, z = i / 100;
    GameObject* go = GameObject::Create("building");
    const float h = 4.0f + static_cast<float>((i * 7919) % 23);
    go->transform().SetPosition(
        {(static_cast<float>(x) - 50.0f) * 12.0f, h * 0.5f, static_cast<float>(z) * 12.0f});
    go->transform().SetLocalScale({8, h, 8});
    go->AddComponent<MeshRenderer>(box, facades[static_cast<size_t>(i) % facades.size()]);
  }
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<MeshRenderer>(Mesh::Plane(1400), Material::CreateLit({0.35f, 0.38f, 0.35f, 1}));
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  GameObject* eye = GameObject::Create("camera");
  eye->transform().SetPosition({0, 30, -40});
  eye->transform().LookAt({0, 0, 150});
  eye->AddComponent<Camera>()->SetClipPlanes(0.3f, 1500);
  RenderSettings::SetSkybox(Material::CreateSky());
}

// With RENDER_BENCH_SHOTS=<folder> set, each windowed case leaves a picture of its last frame
// there, so a faster frame can be checked for what it still shows.
void SaveShot(Engine& engine, const InstalledPlatform& installed, const std::string& caseName) {
  const char* folder = std::getenv("RENDER_BENCH_SHOTS");
  if (!folder || !installed.presenter) return;
  installed.presenter->RequestCapture();
  engine.Frame();
  if (!installed.presenter->lastCapture()) return;
  WritePng(std::filesystem::path(folder) / (caseName + ".png"), *installed.presenter->lastCapture());
}

// The HUD's mini map: a second, orthographic camera drawing the city from above into a 256x256
// render texture that a RawImage shows.
void AddMiniMap() {
  auto texture = std::make_shared<RenderTexture>(256, 256, "minimap");
  GameObject* above = GameObject::Create("minimap camera");
  above->transform().SetPosition({0, 200, 40});
  above->transform().SetEulerAngles({90, 0, 0});
  Camera* map = above->AddComponent<Camera>();
  map->SetOrthographic(true);
  map->SetOrthographicSize(60);
  map->SetClipPlanes(1, 400);
  map->SetTargetTexture(texture);
  Canvas* hud = MakeCanvas("Hud", CanvasOrder::Hud);
  RectTransform* frame = MakeRect("MiniMap", &hud->transform(), {500, -220}, {256, 256});
  frame->gameObject().AddComponent<RawImage>()->texture = texture;
}

// Cars in the streets between the blocks near the camera, all moving: they cast shadows drawn
// every frame over the kept map of the buildings.
std::vector<Transform*> AddTraffic() {
  auto body = Mesh::Box();
  auto paint = Material::CreateLit({0.8f, 0.1f, 0.1f, 1});
  std::vector<Transform*> cars;
  for (int i = 0; i < 60; ++i) {
    GameObject* car = GameObject::Create("car");
    car->transform().SetPosition(
        {static_cast<float>(i % 12) * 9.0f - 54.0f, 0.75f, 6.0f + 12.0f * static_cast<float>(i / 12)});
    car->transform().SetLocalScale({4, 1.5f, 2});
    car->AddComponent<MeshRenderer>(body, paint);
    cars.push_back(&car->transform());
  }
  return cars;
}

// Arguments: quality level; window (1) or headless (0); camera parked (0) or driving down the
// avenue at about 40 km/h (1), which moves the shadow map's place; with the mini map (1); with
// moving traffic (1). The mini map's cost is its case's frame time minus that of the same case
// without it.
void BM_CityFrame(benchmark::State& state) {
  Log::SetPrinting(false);
  Engine engine;
  PlatformOptions o;
  o.headless = state.range(1) == 0;
  o.vsync = false;
  InstalledPlatform installed;
  try {
    installed = InstallPlatform(engine, o);
  } catch (const std::exception& ex) {
    state.SkipWithError(ex.what());
    return;
  }
  RenderSystem& rs = InstallRender(engine, o.headless ? RenderMode::Null : RenderMode::Gl);
  UiSystem::Install(engine);
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  BuildCity();
  const bool driving = state.range(2) != 0, miniMap = state.range(3) != 0;
  if (miniMap) AddMiniMap();
  const std::vector<Transform*> traffic = state.range(4) != 0 ? AddTraffic() : std::vector<Transform*>{};
  engine.Frame();
  Transform& eye = GameObject::Find("camera")->transform();
  const double cpuBefore = bench::ProcessCpuMs();
  for (auto _ : state) {
    if (driving) eye.SetPosition(eye.position() + glm::vec3(0, 0, 0.2f));
    for (Transform* car : traffic) {
      glm::vec3 p = car->position() + glm::vec3(0.2f, 0, 0);
      if (p.x > 54) p.x -= 108;
      car->SetPosition(p);
    }
    engine.Frame();
  }
  bench::ReportFrames(state, cpuBefore, rs.lastFrame());
  if (!driving)
    SaveShot(engine, installed,
             std::string(miniMap           ? "city_minimap"
                         : traffic.empty() ? "city"
                                           : "city_traffic") +
                 "_quality" + std::to_string(state.range(0)));
}
BENCHMARK(BM_CityFrame)
    ->Args({QualitySettings::High, 1, 0, 0, 0})
    ->Args({QualitySettings::High, 1, 1, 0, 0})
    ->Args({QualitySettings::High, 1, 0, 0, 1})
    ->Args({QualitySettings::Medium, 1, 0, 0, 0})
    ->Args({QualitySettings::Medium, 1, 0, 1, 0})
    ->Args({QualitySettings::Low, 1, 0, 0, 0})
    ->Args({QualitySettings::High, 0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
