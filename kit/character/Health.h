#pragma once
// Hit points of a character. Damage lowers the current health; reaching zero kills the character
// once: later damage is ignored and the death event never repeats. Healing has no upper limit on
// purpose, since rewards may lift a character above its maximum.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
}

namespace kit {

struct DamageInfo {
  float amount = 0;
  // Who dealt it; null for the world (falls, exits from moving cars).
  engine::GameObject* source = nullptr;
};

class Health : public engine::Behaviour {
 public:
  // Cars keep what their damage rules leave below zero (hit for 5 at 3, a car shows -2); characters
  // stop at zero.
  bool allowBelowZero = false;

  float currentHealth() const { return current_; }
  float maxHealth() const { return max_; }
  // Also refills the current health to the new maximum.
  void SetMaxHealth(float max);
  void SetCurrentHealth(float value);
  bool isDead() const { return dead_; }

  // Negative or zero amounts, and damage to the dead, change nothing.
  void TakeDamage(float amount, engine::GameObject* source = nullptr);
  void Heal(float amount);
  // Back to full health and alive (respawns).
  void Revive();

  // After the health went down; carries what the hit took.
  engine::Signal<const DamageInfo&> onDamaged{"onDamaged"};
  // Once, after the damage that brought the health to zero.
  engine::Signal<const DamageInfo&> onDeath{"onDeath"};

 private:
  float max_ = 100;
  float current_ = 100;
  bool dead_ = false;
};

}  // namespace kit
