#include "game/level/FinishStageListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/CarRule.h"

namespace game {

void FinishStageListener::Start() {
  int car = LevelCarNumber();
  // The same fallback as the level manager's: the first car for a number past the list.
  if (car < 0 || car >= static_cast<int>(cars.size())) car = 0;
  if (cars.empty() || !cars[static_cast<size_t>(car)]) {
    engine::Log::Error("FinishStageListener: no display model for car {}", car);
    return;
  }
  cars[static_cast<size_t>(car)]->SetActive(true);
}

}  // namespace game
