#pragma once
// Spins its object about the vertical axis at 100 degrees per second, from the angles it starts with.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class Rotate : public engine::Behaviour {
 public:
  glm::vec3 angle{0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace game
