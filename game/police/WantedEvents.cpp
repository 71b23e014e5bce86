/*
 * Turns a character's damage and death signals into calls on the game controller. Awake subscribes
 * for the configured events, and both listeners go through the static Raise, which maps each event
 * to one controller method.
 */
#include "game/police/WantedEvents.h"

#include "engine/core/GameObject.h"
#include "game/police/GameController.h"
#include "kit/character/AICharacter.h"

namespace game {

void WantedEvents::Raise(WantedEvent event) {
  GameController* wanted = GameController::Instance();
  // With no controller the event is dropped, not kept for later.
  if (!wanted) return;
  switch (event) {
    case WantedEvent::None: break;
    case WantedEvent::InCounter: wanted->InCounter(); break;
    case WantedEvent::PoliceHit: wanted->PoliceHit(); break;
    case WantedEvent::PoliceDown: wanted->PoliceDown(); break;
    case WantedEvent::Gang: wanted->GangEvent(); break;
    case WantedEvent::GangBoss: wanted->GangBossEvent(); break;
    case WantedEvent::GangReset: wanted->GangReset(); break;
  }
}

void WantedEvents::Awake() {
  auto* ai = GetComponent<kit::AICharacter>();
  if (!ai) return;
  // The listener copies the event here, so changing onDamage after Awake has no effect; None adds
  // no listener.
  if (onDamage != WantedEvent::None)
    damage_ = ai->onReceivedDamage.AddScopedListener([event = onDamage](const kit::DamageInfo& hurt) {
      // A car's knock is the car trigger's to report; here only what the player does by hand.
      if (hurt.source && hurt.source->CompareTag("Player")) Raise(event);
    });
  // Unlike damage, a death counts whoever caused it.
  if (onDeath != WantedEvent::None)
    death_ = ai->onDeath.AddScopedListener([event = onDeath](const kit::DamageInfo&) { Raise(event); });
}

}  // namespace game
