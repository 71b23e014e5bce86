/*
 * Scores a touched object tagged Checkpoint and destroys it, with a sound if an AudioManager
 * exists.
 */
#include "game/level/SimpleCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "game/level/CarCollisionHandler.h"
#include "game/state/AudioManager.h"
#include "game/state/Constants.h"

namespace game {

void checkpoint::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  // A second car part touching a gate already marked for destruction is ignored, so it scores 50,
  // not 100.
  if (!go.CompareTag("Checkpoint") || go.isBeingDestroyed()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->Play("checkpoint");
  Constants::checkpointScore += kCheckpointPoints;
  engine::Destroy(&go);
}

}  // namespace game
