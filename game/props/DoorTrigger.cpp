/*
 * Turns a player's presence in a trigger into two opposite animator flags. Awake looks up the
 * animator once, and the stay and exit handlers skip the flags when there is none.
 */
#include "game/props/DoorTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void DoorTrigger::Awake() {
  animator_ = GetComponent<engine::Animator>();
  if (!animator_) engine::Log::Warning("Door without an animator: " + gameObject().name());
}

void DoorTrigger::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (engine::Animator* a = animator_.get()) {
    // The bools are written as a pair, so exactly one is true afterwards.
    a->SetBool("DoorOpen", true);
    a->SetBool("DoorClose", false);
  }
  if (const char* line = stayLine()) engine::Log::Error(line);
}

void DoorTrigger::OnTriggerExit(engine::Collider& other) {
  engine::Log::Error("Trigger Exit");
  if (!other.CompareTag("Player")) return;
  engine::Log::Error("Trigger Exit1");
  if (engine::Animator* a = animator_.get()) {
    a->SetBool("DoorOpen", false);
    a->SetBool("DoorClose", true);
  }
}

}  // namespace game
