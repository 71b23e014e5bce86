#pragma once
// The pre-complete panel shown as the car crosses the finish: after five seconds it brings up the
// finish stage.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class PreLevelClear : public engine::Behaviour {
 public:
  static PreLevelClear* Instance();

  void Start() override;

 private:
  engine::Coroutine ShowStage();
};

}  // namespace game
