#pragma once
// The light bar's flashing: red on, blue off, then the other way round, 0.2 s apart. A new flash
// starts every frame, so once the first 0.2 s are over the bar flickers at frame rate, as the
// cars on the street always have.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace game {

class PoliceSiren : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> redLight;
  std::vector<engine::Ref<engine::GameObject>> blueLight;

  void Update() override;

 private:
  engine::Coroutine Flash();
};

}  // namespace game
