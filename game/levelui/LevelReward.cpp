/*
 * Works out the time bonus and the next highlighted level from the arguments alone, without any
 * state.
 */
#include "game/levelui/LevelReward.h"

namespace game {

int TimeBonus(float seconds) {
  if (seconds <= 60) return 80;
  if (seconds < 100) return 50;
  return 30;
}

int NextHighlight(int mode, int highlight) {
  switch (mode) {
    case 1:
    case 3:
    // 98 moves to 99, and 99 goes back to 0.
    case 4: return highlight <= 98 ? highlight + 1 : 0;
    case 2: return highlight <= 48 ? highlight + 1 : 0;
    default: return highlight;
  }
}

}  // namespace game
