#pragma once
// A model car for looking at, not driving: the full model with its physics and controller
// switched off before it wakes, so it never joins the physics world and never falls or rolls.
// Its wheels sit where the springs would hold them at rest. Stands and showrooms use it.

#include <cstdint>
#include <string>

#include "content/vehicles/CarShapes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::vehicles {

engine::GameObject* MakeDisplayCar(CarShape shape, uint32_t seed, const std::string& name,
                                   engine::Transform* parent = nullptr);

}  // namespace content::vehicles
