#pragma once
// Moves its object through the world at `movementVector` units per second.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class Movement : public engine::Behaviour {
 public:
  glm::vec3 movementVector{0.0f};

  void Update() override;
};

}  // namespace game
