#pragma once
// Free play with its police at hand: the wanted level, the budget and the police spawner.

#include "game/police/AIContollerPolice.h"
#include "game/police/GameController.h"
#include "kit/traffic/TrafficSpawner.h"
#include "tests/game/player/FreePlayGame.h"

namespace police_test {

struct PoliceGame : freeplay_test::FreePlayGame {
  game::GameController& wanted() { return *game::GameController::Instance(); }
  game::AIContollerPolice& budget() { return *game::AIContollerPolice::Instance(); }
  kit::TrafficSpawner& spawner() { return *budget().trafficSpawner(); }
  int stars() { return wanted().starsShown(); }
  // Star n (1-based) is showing.
  bool star(int n) { return wanted().Star[static_cast<size_t>(n - 1)]->activeSelf(); }
};

}  // namespace police_test
