#pragma once
// Turns another object about its local y axis at `speed` degrees per second.

#include "engine/core/Object.h"

#include "engine/core/Component.h"

namespace game {

class Rotate_Object : public engine::Behaviour {
 public:
  int speed = 0;
  engine::Ref<engine::GameObject> target;

  void Update() override;
};

}  // namespace game
