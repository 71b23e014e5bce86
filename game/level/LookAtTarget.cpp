/*
 * Turns its object toward target on each update. The target is set from outside, as
 * CheckpointController does for the gate it opens; without one the last rotation stays.
 */
#include "game/level/LookAtTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<LookAtTarget>;
}

LookAtTarget* LookAtTarget::instance() { return Slot::Get(); }

void LookAtTarget::Awake() { Slot::ClaimLast(this); }

void LookAtTarget::Update() {
  if (!target) return;
  // The squared length is tested against 1e-6, so turning stops within 0.001 units of the target.
  const glm::vec3 to = target->position() - transform().position();
  // Straight above or below the target there is no direction to face.
  if (glm::dot(to, to) > 1e-6f) transform().LookAt(target->position());
}

void LookAtTarget::GoToNextPoint() {
  if (!target) return;
  if (auto* box = target->gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}

}  // namespace game
