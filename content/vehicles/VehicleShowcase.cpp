/*
 * Sets up a scene for viewing vehicle models: the city comes first, from a constant seed, then one
 * vehicle or a row of eight cars, then a camera. Positions and camera points are offsets from
 * kSpot, so moving that constant moves vehicle and view together. Each switch case builds its own
 * subject and returns.
 */
#include "content/vehicles/VehicleShowcase.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/vehicles/BikeModel.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/HelicopterModel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace content::vehicles {

namespace {

// The free-play city's north-south main street, its right-hand lane.
constexpr glm::vec3 kSpot{-1.6f, 1.2f, 40};

void Look(const glm::vec3& from, const glm::vec3& at) {
  engine::GameObject* go = engine::GameObject::Create("ShowcaseCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetFieldOfView(40);
  camera->SetClipPlanes(0.2f, 800);
  go->transform().SetPosition(from);
  go->transform().LookAt(at);
}

}  // namespace

void BuildVehicleShowcase(Showcase what) {
  city::ApplyCityEnvironment(city::CityStyle::Normal);
  city::CityParams params;
  params.seed = 7;
  city::BuildCity(city::GenerateCity(params), city::CityStyle::Normal);

  kit::CarBuild car;
  car.position = kSpot;
  switch (what) {
    case Showcase::Bike: {
      kit::BikeBuild bike;
      bike.position = kSpot;
      MakeBikeModel(3, bike);
      Look(kSpot + glm::vec3(3.0f, 0.6f, 2.6f), kSpot + glm::vec3(0, -0.4f, 0));
      return;
    }
    case Showcase::Helicopter: {
      kit::HelicopterBuild heli;
      heli.position = kSpot + glm::vec3(0, 0.5f, 0);
      MakeHelicopterModel(1, heli);
      Look(kSpot + glm::vec3(-10.0f, 3.5f, 3.5f), kSpot + glm::vec3(0, 0.5f, -1));
      return;
    }
    case Showcase::Lineup:
      // Covers values 0 to 7, Sedan to Police; a car added to Showcase means changing this count.
      for (int i = 0; i < 8; ++i) {
        // Cars stand 6.5 apart along z: i = 2 is offset by 13 and the last, i = 7, by 45.5.
        car.position = kSpot + glm::vec3(0, 0, 6.5f * static_cast<float>(i));
        MakeCarModel(static_cast<CarShape>(i), static_cast<uint32_t>(i), car);
      }
      Look(kSpot + glm::vec3(9, 3.5f, -6), kSpot + glm::vec3(0, 0, 14));
      return;
    default:
      // The remaining values are single cars; the number is cast to CarShape, so both enums must
      // order the cars alike.
      MakeCarModel(static_cast<CarShape>(static_cast<int>(what)), static_cast<uint32_t>(what), car);
      Look(kSpot + glm::vec3(5.5f, 2.2f, 6.5f), kSpot + glm::vec3(0, -0.3f, 0));
      return;
  }
}

}  // namespace content::vehicles
