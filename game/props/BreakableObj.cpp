#include "game/props/BreakableObj.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/state/AudioManager.h"

namespace game {

void BreakableObj::OnCollisionEnter(const engine::Collision& collision) {
  // The body that hit must be the player's own: a car the player drives does not count.
  if (!collision.collider || !collision.gameObject().CompareTag("Player")) return;
  bObj = engine::Instantiate(BreakbleObj, transform().position(), transform().rotation());
  const std::string sound = "break" + std::to_string(engine::Random::Range(1, 4));
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
  engine::Destroy(&gameObject());
}

}  // namespace game
