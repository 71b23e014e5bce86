/*
 * Sets up the moving cars and passers-by around the player. AddStreetLife configures a spawner
 * with limits, distances and the road graph, and gives it two factories that call MakeTrafficCar
 * and MakeStreetPerson when it wants a new one. The seed handed to each decides the look, and for
 * cars the body shape as well.
 */
#include "content/shared/StreetLife.h"

#include <array>
#include <string>

#include "content/people/PersonBuilder.h"
#include "content/people/PersonLook.h"
#include "content/vehicles/CarModel.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "kit/character/AIPedestrian.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/Health.h"
#include "kit/traffic/RoadFollower.h"
#include "kit/traffic/TrafficBudget.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/VehicleRecord.h"

namespace content {

namespace {
// The sedan is listed twice, so it makes up two in eight of a run of seeds.
constexpr std::array kTrafficShapes = {vehicles::CarShape::Sedan,  vehicles::CarShape::Hatchback,
                                       vehicles::CarShape::Suv,    vehicles::CarShape::Taxi,
                                       vehicles::CarShape::Pickup, vehicles::CarShape::Van,
                                       vehicles::CarShape::Sedan,  vehicles::CarShape::Sports};
}  // namespace

engine::GameObject* MakeTrafficCar(uint32_t seed, const glm::vec3& at, const glm::quat& facing) {
  kit::CarBuild build;
  build.name = "TrafficCar";
  build.position = at;
  build.rotation = facing;
  // The remainder picks the shape: seed 1000 gives 0, a sedan, and 1003 gives 3, a taxi.
  engine::GameObject* car = vehicles::MakeCarModel(kTrafficShapes[seed % kTrafficShapes.size()], seed, build);
  car->AddComponent<kit::VehicleRecord>()->status = kit::VehicleStatus::AI;
  auto* follower = car->AddComponent<kit::RoadFollower>();
  // The follower's footprint comes from the car's own collider, width then length: a box 1.8 wide
  // and 4.2 long gives 0.9 and 2.1. Without a box the follower keeps its default.
  if (const auto* box = car->GetComponent<engine::BoxCollider>())
    follower->halfSize = glm::vec2(box->size().x, box->size().z) * 0.5f;
  return car;
}

engine::GameObject* MakeStreetPerson(uint32_t seed, const glm::vec3& at, const glm::quat& facing) {
  engine::GameObject* person = people::BuildPerson(people::PersonLook::FromSeed(seed), "Passerby");
  person->transform().SetPositionAndRotation(at, facing);
  // Kinematic, so that physics forces don't push about a body the navigation agent walks.
  kit::AddCharacterBody(*person, {.kinematic = true});
  person->AddComponent<kit::Health>();
  auto* agent = person->AddComponent<engine::NavMeshAgent>();
  agent->SetRadius(0.35f);
  agent->SetAngularSpeed(360);
  auto* walker = person->AddComponent<kit::AIPedestrian>();
  walker->pauseSeconds = 2.0f;
  return person;
}

kit::TrafficSpawner* AddStreetLife(std::shared_ptr<const kit::RoadGraph> roads, engine::Transform& player,
                                   const StreetLifeSettings& settings) {
  auto budget = std::make_shared<kit::FixedTrafficBudget>();
  budget->vehicleCap = settings.cars;
  budget->humanCap = settings.people;
  // One name each is enough, as the factories below ignore the name and go by the seed.
  budget->vehicles = {"StreetLife/Car"};
  budget->humans = {"StreetLife/Person"};
  auto* spawner = engine::GameObject::Create("StreetLife")->AddComponent<kit::TrafficSpawner>();
  // Removal starts 30 m beyond the furthest spawn point (140 against 110), so something spawned at
  // the edge isn't taken away at once.
  spawner->minSpawnDistance = 30;
  spawner->maxSpawnDistance = 110;
  spawner->despawnDistance = 140;
  spawner->carSpeed = settings.carSpeed;
  spawner->laneOffset = settings.laneOffset;
  spawner->sidewalkOffset = settings.sidewalkOffset;
  spawner->SetPlayer(&player);
  // The graph pointer is moved into the spawner, so roads is empty from here on.
  spawner->SetRoadGraph(std::move(roads));
  spawner->AddBudget(budget);
  // Every car and person gets its own look: the seeds run on.
  auto seeds = std::make_shared<uint32_t>(1000);
  // Both factories hold the same counter, which keeps it alive after this function returns and
  // stops a car and a person sharing a seed: a car may take 1000, a person 1001, the next car
  // 1002.
  spawner->SetVehicleFactory([seeds](const std::string&, const glm::vec3& p, const glm::quat& r) {
    return MakeTrafficCar((*seeds)++, p, r);
  });
  spawner->SetHumanFactory([seeds](const std::string&, const glm::vec3& p, const glm::quat& r) {
    return MakeStreetPerson((*seeds)++, p, r);
  });
  return spawner;
}

}  // namespace content
