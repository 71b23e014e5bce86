#pragma once
// What happens to a character when its health reaches zero: the body falls (the animator's
// fall-down bool, held so it stays down), the player's controls let go (movement, weapons), and
// onDead tells the game, once per death. Revive stands it up with its controls back.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "kit/character/Health.h"

namespace kit {

class CharacterDeath : public engine::Behaviour {
 public:
  const char* fallParameter = "Knock";

  bool dead() const { return dead_; }
  // After the body went down and the controls were switched off.
  engine::Signal<const DamageInfo&> onDead{"onDead"};

  void Revive();

  void Awake() override;

 private:
  void Die(const DamageInfo& info);
  void SetControls(bool on);
  void SetFallen(bool fallen);

  engine::Subscription death_;
  bool dead_ = false;
};

}  // namespace kit
