#pragma once
// Scene references a level keeps in one place; the game reads none of them. The newest one holds
// the slot.

#include "engine/core/Object.h"

#include "engine/core/Component.h"

namespace game {

class Variables : public engine::Behaviour {
 public:
  static Variables* variablesinstance();

  engine::Ref<engine::GameObject> explusionParticles;
  engine::Ref<engine::GameObject> vehicleComponents;
  engine::Ref<engine::GameObject> explusiveVehicle;
  engine::Ref<engine::GameObject> vehicleParent;

  void Awake() override;
};

}  // namespace game
