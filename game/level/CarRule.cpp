#include "game/level/CarRule.h"

#include "engine/store/Prefs.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"

namespace game {

namespace {
// The mode's first five levels each hand out their own car.
constexpr int kLevelsWithOwnCar = 6;
}  // namespace

int LevelCarNumber() {
  using engine::Prefs;
  if (Constants::isTryCar) return Constants::tryCarNum;
  if (Prefs::GetInt(keys::ACarUnLocked, 0) != 0) return Prefs::GetInt(keys::SelectedCar, 0);
  if (Prefs::GetInt(keys::CurrentLevelC(Constants::selectedMode), 0) < kLevelsWithOwnCar)
    return Constants::selectedLevel - 1;
  return Prefs::GetInt(keys::SelectedCar, 0);
}

}  // namespace game
