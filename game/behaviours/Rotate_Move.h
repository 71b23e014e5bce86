#pragma once
// Turns and moves its object at steady rates per second, in world space with `World` set,
// otherwise in its own space. In its own space the z turn runs a hundred times faster, as the
// scenes were tuned with it.

#include "engine/core/Component.h"

namespace game {

class Rotate_Move : public engine::Behaviour {
 public:
  float TurnX = 0;
  float TurnY = 0;
  float TurnZ = 0;
  float MoveX = 0;
  float MoveY = 0;
  float MoveZ = 0;
  bool World = false;

  void Update() override;
};

}  // namespace game
