#pragma once
// Leaving a moving car or bike hurts: these sit on each car and bike and give the player's
// controller to damage. Any one serves, since all point at the same player.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kit {
class Health;
}

namespace game {

class ExitDamageBase : public engine::Behaviour {
 public:
  std::string playerTag = "Player";
  int damageThreshold = 1;
  engine::Ref<kit::Health> playerController;

  // Deals `amount` to the player found on the first frame; nothing when there was none.
  void Hurt(float amount);
  void Start() override;
};

class CarExitDamage : public ExitDamageBase {
 public:
  static CarExitDamage* Instance();
  void Awake() override;
};

class BikeExitDamage : public ExitDamageBase {
 public:
  static BikeExitDamage* Instance();
  void Awake() override;
};

}  // namespace game
