/*
 * Each frame of a held drag turns the object by the pointer's horizontal travel since the last
 * frame.
 */
#include "game/selection/RotateByDrag.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateByDrag::Update() {
  const float x = engine::Input::mousePosition().x;
  if (engine::Input::GetMouseButtonDown(0)) {
    isRotating = true;
    mouseStartX = -x;
  }
  if (engine::Input::GetMouseButtonUp(0)) isRotating = false;
  if (!isRotating) return;
  const float degrees = (-x - mouseStartX) * rotationSpeed * engine::Time::deltaTime();
  transform().Rotate(glm::vec3(0, degrees, 0));
  // Without this the turn would be measured from the press point and go on under a still pointer.
  mouseStartX = -x;
}

}  // namespace game
