#pragma once
// Turns its object by `Speed` degrees every frame (not per second) about the local axis named
// "x", "y" or "z"; any other name, upper case included, leaves it still.

#include <string>

#include "engine/core/Component.h"

namespace game {

class Rotator : public engine::Behaviour {
 public:
  std::string axisToRotate = "y";
  float Speed = 0;

  void Update() override;
};

}  // namespace game
