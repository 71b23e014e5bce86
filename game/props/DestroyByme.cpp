/*
 * Runs a single countdown from Start, then deactivates the referenced object.
 */
#include "game/props/DestroyByme.h"

#include "engine/core/GameObject.h"

namespace game {

void DestroyByme::Start() { StartCoroutine(HideBody()); }

engine::Coroutine DestroyByme::HideBody() {
  co_await engine::WaitForSeconds{3};
  // The reference may be empty once the wait ends.
  if (engine::GameObject* body = Body.get()) body->SetActive(false);
}

}  // namespace game
