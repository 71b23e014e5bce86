/*
 * Each frame turns the object first and moves it second, so in its own space the move follows the
 * heading it has just turned to.
 */
#include "game/behaviours/Rotate_Move.h"

#include <glm/glm.hpp>
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate_Move::Update() {
  const float dt = engine::Time::deltaTime();
  const engine::Space space = World ? engine::Space::World : engine::Space::Self;
  const float turnZ = World ? TurnZ * dt : TurnZ * 100 * dt;
  transform().Rotate(glm::vec3(TurnX * dt, TurnY * dt, turnZ), space);
  transform().Translate(glm::vec3(MoveX, MoveY, MoveZ) * dt, space);
}

}  // namespace game
