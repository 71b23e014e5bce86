/*
 * Health's death signal leads to Die, which drops the controls, sets the fall parameter and only
 * then invokes onDead, so listeners find the character already down. dead_ lets one death through
 * until Revive clears it.
 */
#include "kit/character/CharacterDeath.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/ShooterInput.h"

namespace kit {

void CharacterDeath::Awake() {
  if (Health* health = GetComponent<Health>()) {
    death_ = health->onDeath.AddScopedListener([this](const DamageInfo& info) { Die(info); });
    dead_ = health->isDead();
  }
}

void CharacterDeath::SetControls(bool on) {
  if (auto* input = GetComponent<CharacterInput>()) input->SetEnabled(on);
  if (auto* shooter = GetComponent<ShooterInput>()) shooter->SetEnabled(on);
  // The motor holds its last wish until given another, so it is zeroed here even on a character
  // without a CharacterInput.
  if (auto* motor = GetComponent<CharacterMotor>()) motor->Move(glm::vec3(0.0f));
}

void CharacterDeath::SetFallen(bool fallen) {
  auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (animator && animator->HasParameter(fallParameter)) animator->SetBool(fallParameter, fallen);
}

void CharacterDeath::Die(const DamageInfo& info) {
  if (dead_) return;
  dead_ = true;
  SetControls(false);
  SetFallen(true);
  onDead.Invoke(info);
}

void CharacterDeath::Revive() {
  if (Health* health = GetComponent<Health>()) health->Revive();
  dead_ = false;
  SetFallen(false);
  SetControls(true);
}

}  // namespace kit
