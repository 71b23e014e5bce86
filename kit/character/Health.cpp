/*
 * Tracks health and a separate dead flag, which is what limits onDeath to one raise per life.
 */
#include "kit/character/Health.h"

#include <algorithm>

namespace kit {

void Health::SetMaxHealth(float max) {
  max_ = std::max(max, 0.0f);
  current_ = max_;
  dead_ = max_ <= 0;
}

void Health::SetCurrentHealth(float value) {
  current_ = allowBelowZero ? value : std::max(value, 0.0f);
  // A value above zero revives, but setting zero neither marks the character dead nor raises
  // onDeath.
  if (current_ > 0) dead_ = false;
}

void Health::TakeDamage(float amount, engine::GameObject* source) {
  if (dead_ || !(amount > 0)) return;
  current_ = std::max(current_ - amount, 0.0f);
  const DamageInfo info{amount, source};
  onDamaged.Invoke(info);
  // Checked again because an onDamaged listener may have healed or already killed the character.
  if (current_ <= 0 && !dead_) {
    dead_ = true;
    onDeath.Invoke(info);
  }
}

void Health::Heal(float amount) {
  if (dead_ || !(amount > 0)) return;
  current_ += amount;
}

void Health::Revive() {
  dead_ = false;
  current_ = max_;
}

}  // namespace kit
