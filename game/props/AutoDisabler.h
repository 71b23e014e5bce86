#pragma once
// Switches its own object off `delayTime` seconds (scaled) after each time it is switched on; the
// countdown dies with the object's deactivation, so switching it on again starts a fresh one.

#include "engine/core/Component.h"

namespace game {

class AutoDisabler : public engine::Behaviour {
 public:
  float delayTime = 0;

  void OnEnable() override;

 private:
  engine::Coroutine SwitchOff();
};

}  // namespace game
