/*
 * Polls a box collider every frame and fires one animation flag, with temp as the latch.
 */
#include "game/props/GameObj.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"

namespace game {

void GameObj::Update() {
  engine::GameObject* body = Body.get();
  const engine::BoxCollider* box = body ? body->GetComponent<engine::BoxCollider>() : nullptr;
  if (!box || !box->enabled() || !temp) return;
  // The latch drops before Anim is checked, so a missing animator still uses up the knock.
  temp = false;
  engine::Log::Error("1");
  if (engine::Animator* anim = Anim.get()) anim->SetBool("Knock", true);
}

}  // namespace game
