#pragma once
// A volume that hurts vehicles driving into it: every entry of a body tagged "Vehicle" costs that
// vehicle `damage`.

#include <functional>

#include "engine/core/Component.h"

namespace game {

class CollisionDetection : public engine::Behaviour {
 public:
  float damage = 10;
  // How the damage reaches the vehicle: its `Vehicle.TakeDamage`. The scene that places the
  // volume binds this (the vehicle's own health holder lives with the police and chase work).
  std::function<void(engine::GameObject& vehicle, float damage)> takeVehicleDamage;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool warned_ = false;
};

}  // namespace game
