/*
 * Looks its target up once at the start, then steps straight towards it each frame by speed times
 * frame time.
 */
#include "game/police/VehicleChase.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void VehicleChase::Start() {
  if (engine::GameObject* target = engine::GameObject::FindWithTag(playerTag)) {
    playerTransform = &target->transform();
  } else {
    engine::Log::Warning("Could not find player with tag: {}", playerTag);
  }
}

void VehicleChase::Update() {
  const engine::Transform* p = playerTransform.get();
  // Without a target the chaser stays where it is; the lookup is not repeated.
  if (!p) return;
  const glm::vec3 to = p->position() - transform().position();
  // Normalising a zero-length vector would put NaN into the position.
  if (glm::length(to) < 1e-4f) return;
  transform().SetPosition(transform().position() + glm::normalize(to) * speed * engine::Time::deltaTime());
}

}  // namespace game
