/*
 * Turns `target` rather than its own object, scaled by frame time, and does nothing while the
 * reference is empty.
 */
#include "game/behaviours/Rotate_Object.h"

#include <glm/glm.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate_Object::Update() {
  if (engine::GameObject* t = target.get())
    t->transform().Rotate(glm::vec3(0, 1, 0), engine::Time::deltaTime() * static_cast<float>(speed));
}

}  // namespace game
