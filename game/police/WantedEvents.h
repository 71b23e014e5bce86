#pragma once
// Ties an AI character's damage and death events to the wanted level, as the scene's templates
// choose: a passer-by hurt by the player counts as a pedestrian hit, an armed officer's death as
// police down, a gang member's or boss's hurt as the gang events. Damage counts only when the
// player dealt it (a car's knock is reported by the car's front trigger instead).

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace game {

enum class WantedEvent { None, InCounter, PoliceHit, PoliceDown, Gang, GangBoss, GangReset };

class WantedEvents : public engine::Behaviour {
 public:
  WantedEvent onDamage = WantedEvent::None;
  WantedEvent onDeath = WantedEvent::None;

  static void Raise(WantedEvent event);

  void Awake() override;

 private:
  engine::Subscription damage_, death_;
};

}  // namespace game
