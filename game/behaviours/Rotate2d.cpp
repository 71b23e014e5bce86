/*
 * The turn ignores frame time, so higher frame rates spin faster.
 */
#include "game/behaviours/Rotate2d.h"

#include <glm/glm.hpp>
#include "engine/core/Transform.h"

namespace game {

void Rotate2d::Update() { transform().Rotate(glm::vec3(0, 0, speed)); }

}  // namespace game
