/*
 * Turns the rotor by speed times frame time, so its rate does not depend on the frame rate.
 */
#include "kit/flight/HelicopterRotor.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kit {

void HelicopterRotor::Update() {
  if (rotorSpeed != 0) transform().Rotate(glm::vec3(0, rotorSpeed * engine::Time::deltaTime(), 0));
}

}  // namespace kit
