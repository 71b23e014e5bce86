/*
 * Destroys its own game object after the TimeToDestroy delay, counted from Start, which also
 * resets the global time scale to 1.
 */
#include "game/behaviours/DestroyAfterSomeTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace game {

// Registers the name that Start passes to Invoke, so it must run first.
void DestroyAfterSomeTime::Awake() {
  RegisterInvokable("DestroyThis", [this] { DestroyThis(); });
}

void DestroyAfterSomeTime::Start() {
  Invoke("DestroyThis", TimeToDestroy);
  engine::Time::SetTimeScale(1);
}

void DestroyAfterSomeTime::DestroyThis() { engine::Destroy(&gameObject()); }

}  // namespace game
