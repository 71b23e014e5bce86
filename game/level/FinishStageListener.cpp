#include "game/level/FinishStageListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/CarRule.h"

namespace game {

void FinishStageListener::Start() {
  const int car = LevelCarNumber();
  if (car < 0 || car >= static_cast<int>(cars.size()) || !cars[static_cast<size_t>(car)]) {
    engine::Log::Error("FinishStageListener: no display model for car {}", car);
    return;
  }
  cars[static_cast<size_t>(car)]->SetActive(true);
}

}  // namespace game
