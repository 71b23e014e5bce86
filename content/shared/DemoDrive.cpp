#include "content/shared/DemoDrive.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleBuilders.h"
#include "kit/vehicles/VehicleFollowCamera.h"

namespace content {
namespace {

engine::GameObject* Block(const char* name, glm::vec3 centre, glm::vec3 size,
                          const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetPosition(centre);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::Mesh::Box(size));
  r->SetMaterial(material);
  return go;
}

}  // namespace

void BuildDemoDrive() {
  engine::RenderSettings::SetSkybox(engine::Material::CreateSky());
  engine::RenderSettings::SetAmbientLight({0.35f, 0.38f, 0.42f});

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetIntensity(1.1f);

  Block("Ground", {0, -0.5f, 0}, {400, 1, 400},
        engine::Material::CreateLit({0.36f, 0.38f, 0.36f, 1}, "Asphalt"));
  const std::shared_ptr<engine::Material> walls[] = {
      engine::Material::CreateLit({0.75f, 0.62f, 0.48f, 1}, "Brick"),
      engine::Material::CreateLit({0.55f, 0.6f, 0.68f, 1}, "Glass"),
      engine::Material::CreateLit({0.82f, 0.8f, 0.74f, 1}, "Concrete")};
  // Blocks on a grid with streets between them, heights from a fixed seed.
  engine::Random::InitState(7);
  for (int gx = -3; gx <= 3; ++gx) {
    for (int gz = -3; gz <= 3; ++gz) {
      if (gx == 0 || gz == 0) continue;  // the two main streets stay open
      const float h = engine::Random::Range(8.0f, 40.0f);
      Block("Building", {gx * 40.0f, h / 2, gz * 40.0f}, {24, h, 24},
            walls[static_cast<size_t>(engine::Random::Range(0, 3))]);
    }
  }

  kit::CarBuild build;
  build.name = "PlayerCar";
  build.position = {0, 1, -20};
  engine::GameObject* car = kit::MakeCar(build);
  car->GetComponent<kit::CarController>()->SetDriveMode(kit::DriveMode::Player);
  auto* body = car->AddComponent<engine::MeshRenderer>();
  body->SetMesh(engine::Mesh::Box(build.bodySize));
  body->SetMaterial(engine::Material::CreateLit({0.8f, 0.1f, 0.08f, 1}, "CarPaint"));
  auto tyre = engine::Material::CreateLit({0.08f, 0.08f, 0.08f, 1}, "Tyre");
  auto wheelMesh = engine::Mesh::Cylinder(build.wheelRadius, 0.3f, 16);
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    engine::Transform* w = car->transform().Find(wheel);
    if (!w) continue;
    // The cylinder stands on Y; a wheel turns about X.
    engine::GameObject* visual = engine::GameObject::Create("Tyre", w);
    visual->transform().SetLocalEulerAngles({0, 0, 90});
    auto* r = visual->AddComponent<engine::MeshRenderer>();
    r->SetMesh(wheelMesh);
    r->SetMaterial(tyre);
  }

  engine::GameObject* rig = engine::GameObject::Create("FollowCamera");
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60);
  camera->SetClipPlanes(0.3f, 1000);
  auto* follow = rig->AddComponent<kit::VehicleFollowCamera>();
  follow->target = &car->transform();
  follow->ApplySetting(car->GetComponent<kit::CarComponents>()->camera);
  follow->currentView = static_cast<int>(follow->cameraViews.size());  // start behind the car
}

}  // namespace content
