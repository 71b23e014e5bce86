/*
 * Reports people struck by the player's car to the wanted level, and builds the trigger box that
 * notices them.
 */
#include "game/police/CarHitEvents.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/DriveVehicle.h"
#include "game/police/GameController.h"
#include "kit/vehicles/CarController.h"

namespace game {

void CarHitEvents::OnTriggerEnter(engine::Collider& other) {
  // Only the car the player is at the wheel of counts, and only at speed.
  const DriveVehicle* drive = DriveVehicle::Instance();
  if (!drive || !drive->gettingOnCar) return;
  const kit::CarController* car = drive->m_VehicleControl.get();
  // Parked cars and traffic may carry this component too, so it compares its own object with the
  // car being driven. A speed of exactly minSpeed does not count.
  if (!car || &car->gameObject() != &gameObject() || car->speed() <= minSpeed) return;
  GameController* wanted = GameController::Instance();
  if (!wanted) return;
  const engine::GameObject& hit = other.gameObject();
  if (hit.CompareTag("Enemy")) {
    wanted->PedestrianHit();
  } else if (hit.CompareTag("Police")) {
    wanted->PoliceHit();
  }
}

CarHitEvents* AddFrontTrigger(engine::GameObject& car) {
  glm::vec3 size(1.8f, 1.4f, 4.4f);
  glm::vec3 center(0, 0.7f, 0);
  if (const auto* box = car.GetComponent<engine::BoxCollider>()) {
    size = box->size();
    center = box->center();
  }
  constexpr float kDepth = 0.8f;
  engine::GameObject* front = engine::GameObject::Create("FrontTrigger", &car.transform());
  // Half of each depth puts the box's back face flush with the nose: with the default size its
  // centre lies at 2.2 + 0.4 = 2.6 and it spans 2.2 to 3.0.
  front->transform().SetLocalPosition(center + glm::vec3(0, 0, size.z * 0.5f + kDepth * 0.5f));
  auto* trigger = front->AddComponent<engine::BoxCollider>();
  trigger->SetSize({size.x, size.y, kDepth});
  trigger->SetTrigger(true);
  // The reporter belongs on the car itself, as OnTriggerEnter compares objects. Call this once per
  // car: an existing reporter is reused, but a new box is added each time.
  if (auto* existing = car.GetComponent<CarHitEvents>()) return existing;
  return car.AddComponent<CarHitEvents>();
}

}  // namespace game
