#include "content/police/PoliceSetup.h"

#include <memory>

#include "content/police/PoliceTemplates.h"
#include "engine/core/GameObject.h"
#include "game/police/AIContollerPolice.h"
#include "game/police/CarHitEvents.h"
#include "game/police/DistantDespawner.h"
#include "game/police/GameController.h"
#include "game/police/WantedEvents.h"
#include "kit/character/AIPedestrian.h"
#include "kit/traffic/TrafficBody.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/vehicles/CarController.h"

namespace content::police {

namespace {

using engine::GameObject;

// What the wanted level needs of street life: a front trigger on every drivable car, and passers-by
// the trigger knows ("Enemy") and whose hurts by the player count.
void WatchStreetLife(kit::TrafficSpawner* streetLife) {
  for (kit::CarController* car : GameObject::FindObjectsOfType<kit::CarController>(true))
    game::AddFrontTrigger(car->gameObject());
  if (!streetLife) return;
  streetLife->SetSpawnHook([](GameObject& go) {
    if (go.GetComponent<kit::CarController>()) game::AddFrontTrigger(go);
    if (go.GetComponent<kit::AIPedestrian>()) {
      if (go.tag().empty() || go.CompareTag("Untagged")) go.SetTag("Enemy");
      go.AddComponent<game::WantedEvents>()->onDamage = game::WantedEvent::InCounter;
    }
  });
}

// What the police spawner does to each unit it makes.
void Enlist(GameObject& unit) {
  // Chase cars drive on their own wheels: the lane-riding traffic body would park them.
  if (auto* lane = unit.GetComponent<kit::TrafficBody>()) lane->SetEnabled(false);
  if (!unit.GetComponent<game::DistantDespawner>()) unit.AddComponent<game::DistantDespawner>();
}

}  // namespace

GameObject* PlacePolice(GameObject* player, const PoliceSettings& settings) {
  auto* streetLife = GameObject::FindObjectOfType<kit::TrafficSpawner>();
  kit::TrafficSystem* traffic = kit::TrafficSystem::Instance();
  WatchStreetLife(streetLife);

  GameObject* host = GameObject::Create("PoliceController");
  host->SetActive(false);  // wakes once its references are set
  auto* budget = host->AddComponent<game::AIContollerPolice>();
  budget->showStatus = settings.showStatus;
  // Police cars come only once police are down; nobody comes until the first hits.
  budget->maxVehicles = 0;
  budget->maxHumans = 0;
  if (traffic) {
    budget->playerCamera = traffic->playerCamera();
    budget->vehicleCamera = traffic->vehicleCamera();
  }

  auto* wanted = host->AddComponent<game::GameController>();
  wanted->humanPoliceMele = {kMeleeOfficer};
  wanted->humanPoliceShooter = {kArmedOfficer};
  wanted->policeVehicles = {kPoliceCar, kPoliceSuv};
  wanted->gangsterVehicle = {kGangCar};
  wanted->gangsterBossVehicle = {kGangBossCar};

  auto* spawner = host->AddComponent<kit::TrafficSpawner>();
  spawner->minSpawnDistance = settings.minSpawnDistance;
  spawner->maxSpawnDistance = settings.maxSpawnDistance;
  spawner->despawnDistance = 0;  // the units' own despawners decide
  spawner->addRoadFollowers = false;
  if (streetLife) {
    spawner->SetRoadGraph(streetLife->roadGraph());
    spawner->laneOffset = streetLife->laneOffset;
    spawner->sidewalkOffset = streetLife->sidewalkOffset;
  }
  if (player) spawner->SetPlayer(&player->transform());
  spawner->AddBudget(budget->budget());
  spawner->SetSpawnHook(Enlist);
  budget->spawner = spawner;
  host->SetActive(true);
  return host;
}

}  // namespace content::police
