/*
 * Gives cars their damage parts in one pass over the scene. AddVehicleDamage orders the cars and
 * skips those already done; Dress then adds the components to one car, fills its effect slots and
 * collects the meshes that may dent. The mesh list is taken from the car's children at that
 * moment, so meshes attached later are not in it.
 */
#include "content/props/VehicleDamage.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "content/effects/EffectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/damage/CarDamageSystem.h"
#include "game/damage/Death.h"
#include "game/damage/VehicleDamageSystem.h"
#include "kit/character/Health.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"

namespace content {

namespace {

// Climbs from the part itself towards the car and stops before testing the car's own name. A tyre
// mesh nested under a "WheelFL" node is therefore caught by its parent.
bool UnderAWheel(const engine::Transform& part, const engine::Transform& car) {
  for (const engine::Transform* t = &part; t && t != &car; t = t->parent()) {
    if (t->gameObject().name().starts_with("Wheel")) return true;
  }
  return false;
}

void FillSlot(engine::GameObject* slot, std::string_view effect) {
  // A slot that already has a child keeps it, so an effect is not doubled.
  if (!slot || slot->transform().childCount() > 0) return;
  engine::Instantiate(engine::Resources::Load(effect), &slot->transform());
}

void Dress(kit::CarController& car) {
  engine::GameObject& go = car.gameObject();
  auto* health = go.GetComponent<kit::Health>();
  // Reuses a Health the car already carries rather than adding a second one.
  if (!health) health = go.AddComponent<kit::Health>();
  health->allowBelowZero = true;
  if (auto* record = go.GetComponent<kit::CarComponents>()) {
    FillSlot(record->smoke.get(), effects::kCarSmoke);
    FillSlot(record->fire.get(), effects::kCarFire);
  }
  go.AddComponent<game::CarDamageSystem>();
  go.AddComponent<game::Death>();
  auto* damage = go.AddComponent<game::VehicleDamageSystem>();
  for (engine::MeshRenderer* r : go.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!UnderAWheel(r->transform(), go.transform())) damage->MeshList.emplace_back(r);
  }
}

}  // namespace

void AddVehicleDamage() {
  // The newest damage system is the one the repair button reaches: the car the player drives is
  // dressed last.
  std::vector<kit::CarController*> cars = engine::GameObject::FindObjectsOfType<kit::CarController>();
  // Cars for which the test is true move to the front, and the stable form keeps their order:
  // player, A, B becomes A, B, player.
  std::stable_partition(cars.begin(), cars.end(),
                        [](const kit::CarController* c) { return c->driveMode() != kit::DriveMode::Player; });
  for (kit::CarController* car : cars) {
    if (!car->GetComponent<game::VehicleDamageSystem>()) Dress(*car);
  }
}

}  // namespace content
