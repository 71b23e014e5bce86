#pragma once
// The finish-stage display: shows the model of the car the level was played with.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FinishStageListener : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> cars;  // index = car number

  void Start() override;
};

}  // namespace game
