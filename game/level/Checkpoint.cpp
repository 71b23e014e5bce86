/*
 * Passes each trigger entry on to the listeners, without filtering what entered.
 */
#include "game/level/Checkpoint.h"

#include "engine/core/Log.h"

namespace game {

void Checkpoint::OnTriggerEnter(engine::Collider& /*other*/) {
  engine::Log::Info("Activate");
  CheckpointActivated.Invoke();
}

}  // namespace game
