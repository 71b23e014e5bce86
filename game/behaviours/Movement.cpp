/*
 * Scales the step by frame time, so speed doesn't depend on frame rate.
 */
#include "game/behaviours/Movement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Movement::Update() {
  transform().SetPosition(transform().position() + movementVector * engine::Time::deltaTime());
}

}  // namespace game
