/*
 * Start reads the angles once; Update then overwrites the rotation from that running copy.
 */
#include "game/behaviours/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += 100 * engine::Time::deltaTime();
  transform().SetEulerAngles(angle);
}

}  // namespace game
