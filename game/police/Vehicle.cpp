/*
 * Fills health at the start, takes damage off it and destroys the whole game object at zero or
 * below.
 */
#include "game/police/Vehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace game {

void Vehicle::Start() { health = maxHealth; }

void Vehicle::TakeDamage(float damage) {
  health -= damage;
  if (health <= 0) engine::Destroy(&gameObject());
}

}  // namespace game
