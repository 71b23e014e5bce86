#pragma once
// Turns its object by `speed` degrees every frame about its local z axis (dials and badges in
// flat layouts).

#include "engine/core/Component.h"

namespace game {

class Rotate2d : public engine::Behaviour {
 public:
  float speed = 1;

  void Update() override;
};

}  // namespace game
