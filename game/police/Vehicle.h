#pragma once
// A vehicle's health: full on its first frame, and the vehicle is gone once it runs out.

#include "engine/core/Component.h"

namespace game {

class Vehicle : public engine::Behaviour {
 public:
  float maxHealth = 100.0f;
  float health = 0;

  void TakeDamage(float damage);

  void Start() override;
};

// Marks a police car that chases; it carries no behaviour of its own.
class AIVehicleChase : public engine::Behaviour {};

}  // namespace game
