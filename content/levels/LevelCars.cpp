#include "content/levels/LevelCars.h"

#include <string>

#include "content/selection/SelectionTables.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/DisplayCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/CarCollisionHandler.h"
#include "game/level/FinishStageListener.h"
#include "kit/traffic/VehicleRecord.h"

namespace content::levels {

namespace {

using engine::GameObject;

// Where the podium stands: high above the world, out of every other camera's sight.
constexpr glm::vec3 kStage{0, 400, 0};

// A stage model, built the first time the stage shows it.
class StageCar : public engine::Behaviour {
 public:
  int car = 0;
  void Awake() override {
    const auto& cars = selection::Cars().cars;
    if (car < 0 || car >= static_cast<int>(cars.size())) return;
    const selection::CarRow& row = cars[static_cast<size_t>(car)];
    GameObject* model = vehicles::MakeDisplayCar(row.model, row.paintSeed, "Model", &transform());
    // Built at the world's origin; it belongs on the podium.
    model->transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  }
};

// The podium turns slowly under the car.
class Turntable : public engine::Behaviour {
 public:
  float degreesPerSecond = 25;
  void Update() override { transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}); }
};

GameObject* BuildLevelCar(int car) {
  const auto& cars = selection::Cars().cars;
  if (car < 0 || car >= static_cast<int>(cars.size())) return nullptr;
  const selection::CarRow& row = cars[static_cast<size_t>(car)];
  kit::CarBuild build;
  build.name = "LevelCar";
  GameObject* go = vehicles::MakeCarModel(row.model, row.paintSeed, build);
  // Nobody gets in or out of a level car, and its door-handle zone would count as the car's
  // trigger: walls and kerbs brushing it would reach the objectives as if the car had entered them.
  if (engine::Transform* handle = go->transform().Find("HandleTrigger"))
    engine::DestroyImmediate(&handle->gameObject());
  go->AddComponent<game::CarCollisionHandler>();
  go->AddComponent<kit::VehicleRecord>();
  return go;
}

}  // namespace

std::string LevelCarPath(int car) { return "LevelCars/" + std::to_string(car); }

void RegisterLevelCars() {
  const int count = static_cast<int>(selection::Cars().cars.size());
  for (int i = 0; i < count; ++i)
    engine::Resources::Register(LevelCarPath(i), [i] { return BuildLevelCar(i); });
}

GameObject* MakeFinishStage() {
  GameObject* stage = GameObject::Create("FinishStage");
  stage->transform().SetPosition(kStage);
  stage->SetActive(false);
  auto* listener = stage->AddComponent<game::FinishStageListener>();

  GameObject* podium = GameObject::Create("Podium", &stage->transform());
  podium->AddComponent<Turntable>();
  GameObject* disc = GameObject::Create("Disc", &podium->transform());
  disc->transform().SetLocalPosition({0, -0.15f, 0});
  disc->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(4.2f, 0.3f, 40),
                                           engine::Material::CreateLit({0.16f, 0.18f, 0.3f, 1}, "Podium"));
  const int count = static_cast<int>(selection::Cars().cars.size());
  for (int i = 0; i < count; ++i) {
    GameObject* slot = GameObject::Create("StageCar" + std::to_string(i), &podium->transform());
    slot->SetActive(false);
    slot->AddComponent<StageCar>()->car = i;
    listener->cars.emplace_back(slot);
  }

  GameObject* eye = GameObject::Create("StageCamera", &stage->transform());
  eye->transform().SetLocalPosition({0, 2.6f, -8.5f});
  eye->transform().LookAt(kStage + glm::vec3{0, 0.6f, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(45);
  camera->SetDepth(10);  // over the street view while the stage is up
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor({0.09f, 0.11f, 0.22f, 1});

  GameObject* lamp = GameObject::Create("StageLight", &stage->transform());
  lamp->transform().SetLocalPosition({0, 7, -3});
  lamp->transform().SetEulerAngles({70, 0, 0});
  auto* light = lamp->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Spot);
  light->SetRange(20);
  light->SetSpotAngle(70);
  light->SetIntensity(3);
  return stage;
}

}  // namespace content::levels
