/*
 * The axis name is compared again on every update, so changing it during play takes effect the
 * next frame.
 */
#include "game/behaviours/Rotator.h"

#include "engine/core/Transform.h"

namespace game {

void Rotator::Update() {
  if (axisToRotate == "x") {
    transform().Rotate(glm::vec3(Speed, 0, 0));
  } else if (axisToRotate == "y") {
    transform().Rotate(glm::vec3(0, Speed, 0));
  } else if (axisToRotate == "z") {
    transform().Rotate(glm::vec3(0, 0, Speed));
  }
}

}  // namespace game
