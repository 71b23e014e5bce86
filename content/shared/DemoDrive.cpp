#include "content/shared/DemoDrive.h"

#include "content/city/CityBatching.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/shared/DemoOnFoot.h"
#include "content/shared/PhotoSpots.h"
#include "content/shared/StartStreet.h"
#include "content/shared/StreetLife.h"
#include "content/vehicles/CarModel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"
#include "kit/traffic/RoadUser.h"
#include "kit/traffic/VehicleThreatSource.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleFollowCamera.h"

namespace content {
DemoDriveParts BuildDemoDrive() {
  // The free-play city, generated from a fixed seed; the stored environment choice (0: day,
  // 1: snow, anything else: night) dresses it, as the environment panels will set it.
  const int env = engine::Prefs::GetInt(game::keys::SelectedEnvIndex, 0);
  const city::CityStyle style = env == 0   ? city::CityStyle::Normal
                                : env == 1 ? city::CityStyle::Snow
                                           : city::CityStyle::Night;
  city::ApplyCityEnvironment(style);
  city::CityParams params;
  params.seed = 7;
  const city::CityLayout layout = city::GenerateCity(params);
  engine::GameObject* cityRoot = city::BuildCity(layout, style);
  DressStartStreet(layout);
  city::BatchCityScenery(cityRoot);

  kit::CarBuild build;
  build.name = "PlayerCar";
  build.position = {
      1.6f, 1, -20};  // the right-hand (east) lane of the north-south main street, as traffic keeps right
  engine::GameObject* car = vehicles::MakeCarModel(vehicles::CarShape::Sedan, 0, build);  // seed 0: red
  car->GetComponent<kit::CarController>()->SetDriveMode(kit::DriveMode::Player);
  // Traffic brakes for the player's car, and people jump out of its way when it comes at them.
  auto* user = car->AddComponent<kit::RoadUser>();
  user->radius = 1.0f;
  user->halfLength = 1.4f;
  car->AddComponent<kit::VehicleThreatSource>();
  const auto* map = cityRoot->GetComponent<city::CityMap>();
  AddStreetLife(std::make_shared<kit::RoadGraph>(map->roads), car->transform());

  engine::GameObject* rig = engine::GameObject::Create("FollowCamera");
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60);
  camera->SetClipPlanes(0.3f, 1000);
  auto* follow = rig->AddComponent<kit::VehicleFollowCamera>();
  follow->target = &car->transform();
  follow->ApplySetting(car->GetComponent<kit::CarComponents>()->camera);
  follow->currentView = static_cast<int>(follow->cameraViews.size());  // start behind the car

  DemoDriveParts parts{car, rig, AddDemoOnFoot(*car, *rig), StartStreetSpawnPoints(layout), layout};
  auto* photo = engine::GameObject::Create("PhotoSpots")->AddComponent<PhotoSpots>();
  photo->spots = StartStreetPhotoSpots(layout);
  photo->camera = &rig->transform();
  photo->follow = follow;
  return parts;
}

}  // namespace content
