#include "content/shared/DemoDrive.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleBuilders.h"
#include "kit/vehicles/VehicleFollowCamera.h"

namespace content {
void BuildDemoDrive() {
  // The free-play city: generated from a fixed seed, summer look.
  city::ApplyCityEnvironment(city::CityStyle::Normal);
  city::CityParams params;
  params.seed = 7;
  city::BuildCity(city::GenerateCity(params), city::CityStyle::Normal);

  kit::CarBuild build;
  build.name = "PlayerCar";
  build.position = {-1.6f, 1, -20};  // the right-hand lane of the north-south main street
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
