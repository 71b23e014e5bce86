/*
 * Sets up car damage first, then places the shop props around the player's car.
 */
#include "content/props/FreePlayProps.h"

#include "content/props/VehicleDamage.h"
#include "content/props/WorldProps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/vehicles/CarController.h"

namespace content {

void AddFreePlayProps() {
  AddVehicleDamage();
  // Stays at the world origin when no car is in Player mode.
  glm::vec3 start(0.0f);
  for (kit::CarController* car : engine::GameObject::FindObjectsOfType<kit::CarController>()) {
    if (car->driveMode() == kit::DriveMode::Player) start = car->transform().position();
  }
  PlaceWorldProps(start);
}

}  // namespace content
