/*
 * Removes a police unit when it is out of sight and either far away or stranded, and winds the
 * wanted level down as units go. Each unit checks itself every frame against the player known to
 * the police spawner. Before the object is destroyed, its name decides which share of the wanted
 * state is cleared if the spawner's police counter has run out. That counter is shared by all
 * units, so the bookkeeping must run once per unit.
 */
#include "game/police/DistantDespawner.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "game/police/AIContollerPolice.h"
#include "game/police/GameController.h"
#include "kit/traffic/TrafficSpawner.h"

namespace game {

namespace {

kit::TrafficSpawner* Spawner() {
  AIContollerPolice* police = AIContollerPolice::Instance();
  return police ? police->trafficSpawner() : nullptr;
}

// The wanted level back to nothing: stars 1..lastStar off and the counters that climb to them at 0;
// with wholeBudget the police cars' cap and every live count too.
void ClearWanted(int lastStar, bool wholeBudget) {
  // The controllers and the spawner are looked up separately, so whichever exist are still reset.
  // The character cap goes to 0 in both forms; the live counts are touched only with wholeBudget.
  GameController* wanted = GameController::Instance();
  AIContollerPolice* police = AIContollerPolice::Instance();
  if (wanted) {
    wanted->ShowStars(1, lastStar, false);
    wanted->counter = 0;
    wanted->policeCounter = 0;
  }
  if (kit::TrafficSpawner* spawner = Spawner()) spawner->SetPoliceCreated(0);
  if (!police) return;
  police->maxHumans = 0;
  if (!wholeBudget) return;
  police->maxVehicles = 0;
  police->currentVehicles = 0;
  police->currentHumans = 0;
}

}  // namespace

void DistantDespawner::Awake() {
  if (!myRoot) myRoot = &gameObject();
  if (!myBody) {
    if (engine::GameObject* root = myRoot.get()) myBody = root->GetComponentInChildren<engine::Renderer>();
  }
}

// Asking has a side effect: a counter of 2 becomes 1 and gives false, then 1 becomes 0 and gives
// true. At 0, or without a spawner, it gives true and changes nothing.
bool DistantDespawner::LastOne() {
  kit::TrafficSpawner* spawner = Spawner();
  if (!spawner) return true;
  const int c = spawner->policeCreated();
  if (c <= 0) return true;
  spawner->SetPoliceCreated(c - 1);
  return c - 1 == 0;
}

void DistantDespawner::Update() {
  kit::TrafficSpawner* spawner = Spawner();
  const engine::Transform* player = spawner ? spawner->player() : nullptr;
  engine::GameObject* root = myRoot.get();
  // A root already marked for destruction may still get an update; without this test the unit
  // would be taken off the counter again.
  if (!player || !root || root->isBeingDestroyed()) return;
  if (!stranded && glm::distance(transform().position(), player->position()) <= clearDistance) return;
  // A unit without a renderer counts as unseen.
  if (const engine::Renderer* body = myBody.get(); body && body->isVisible()) return;
  Despawn(root->name());
  DespawnNow();
}

void DistantDespawner::Despawn(std::string_view name) {
  // Independent tests: an armed officer's name passes the second and the third.
  if (name.find("AI_MelePolice") != std::string_view::npos && LastOne()) ClearWanted(1, false);
  if (name.find("AIPoliceManBlue") != std::string_view::npos && LastOne())
    ClearWanted(GameController::kStars, false);
  if (name.find("AIPolice") != std::string_view::npos && LastOne()) ClearWanted(GameController::kStars, true);
}

void DistantDespawner::DespawnNow() {
  if (engine::GameObject* root = myRoot.get()) engine::Destroy(root);
}

}  // namespace game
