#pragma once
// Lets an object leave whatever carries it (officers seated in a car) the moment it is switched
// on: it moves to the scene root and stays exactly where it was in the world.

#include "engine/core/Component.h"

namespace kit {

class DetachFromParent : public engine::Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace kit
