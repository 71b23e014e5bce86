#pragma once
// A rotor: spins its own transform about its local up axis at rotorSpeed degrees per second.
// The helicopter reads the speed as the share of lift the blades give.

#include "engine/core/Component.h"

namespace kit {

class HelicopterRotor : public engine::Behaviour {
 public:
  float rotorSpeed = 0;  // degrees per second

  void Update() override;
};

}  // namespace kit
