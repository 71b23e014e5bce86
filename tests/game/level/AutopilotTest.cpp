/*
 * Drives chosen levels of four modes from start to finish with an autopilot on the player's car,
 * and passes when the level is cleared with time left and a plausible score. Each run starts the
 * level, hands the level's plan to the pilot and steps frames until the clear flag rises. It then
 * prints the route and the result, so a run can be compared with a drive by hand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LevelAutopilot.h"
#include "LevelTestSupport.h"
#include "game/level/ReverseTimer.h"

using level_test::Level;
using level_test::Manager;
using testing_support::GameFixture;

namespace {

struct Drive {
  int mode;
  int level;
};

class Autopilot : public ::testing::TestWithParam<Drive> {};

// Every level can be driven: the autopilot takes the route through each gate to the finish before
// the countdown runs out.
TEST_P(Autopilot, DrivesThroughEveryCheckpointToTheFinishInTime) {
  const Drive d = GetParam();
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, d.mode, d.level);
  const auto& plan = Level().plan;
  // Levels count from 1 and the list from 0, so level 25 is at index 24. The level must have been
  // started before this.
  auto* timer = Manager().Levels[static_cast<size_t>(d.level - 1)]->GetComponent<game::ReverseTimer>();
  auto* pilot = Manager().currentCar->AddComponent<level_test::LevelAutopilot>();
  // The plan is set before the first frame in which the pilot can drive.
  pilot->plan = plan;
  // The frame limit outlasts the countdown by 2 s at 60 frames each: a countdown of 90 s gives
  // 5520 frames. A drive that is too slow therefore ends in a failure, not an endless wait.
  const int frames = static_cast<int>((plan.countdown + 2) * 60);
  ASSERT_TRUE(game.h().StepUntil([] { return game::Constants::isLevelClear; }, frames))
      << "stuck before junction " << pilot->next << " of " << plan.path.size() << " with "
      << timer->timeRemaining << " s left";
  EXPECT_GT(timer->timeRemaining, 0);
  EXPECT_FALSE(game.log().Has("Time has run out!"));
  EXPECT_EQ(game::Constants::checkpointScore % 5, 0);
  // At least 50 points per gate: 8 gates need 400, and coins or bonuses may only add to that.
  EXPECT_GE(game::Constants::checkpointScore, 50 * static_cast<int>(plan.checkpoints.size()));
  // The drive as a person would retrace it: each leg's length and the turn that ends it.
  std::string legs;
  for (size_t i = 1; i < plan.path.size(); ++i) {
    const glm::vec2 a = plan.path[i] - plan.path[i - 1];
    legs += std::to_string(static_cast<int>(glm::length(a))) + "m";
    // The last leg ends at the finish, so no turn follows it.
    if (i + 1 < plan.path.size()) {
      const glm::vec2 b = plan.path[i + 1] - plan.path[i];
      // Going ahead (0, 10) and then right (10, 0) gives 10 * 10 - 0 * 0 = 100, an R; values from
      // -1 to 1 count as straight on.
      const float cross = a.y * b.x - a.x * b.y;  // > 0: a right turn, +Z ahead and +X right
      legs += cross > 1 ? " R " : cross < -1 ? " L " : " S ";
    }
  }
  std::printf("%s\n", legs.c_str());
  std::printf(
      "mode %d level %d: %.0f m, %zu gates, %zu coins, %zu resetters, %.1f of %.0f s left, %d points\n",
      d.mode, d.level, plan.RouteLength(), plan.checkpoints.size(), plan.coins.size(), plan.resetters.size(),
      timer->timeRemaining, plan.countdown, game::Constants::checkpointScore);
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleAndLast, Autopilot,
                         ::testing::Values(Drive{1, 1}, Drive{1, 25}, Drive{1, 50}, Drive{1, 100},  //
                                           Drive{2, 1}, Drive{2, 25}, Drive{2, 50},                 //
                                           Drive{3, 1}, Drive{3, 25}, Drive{3, 50}, Drive{3, 100},  //
                                           Drive{4, 1}, Drive{4, 25}, Drive{4, 50}, Drive{4, 100}),
                         [](const auto& run) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, hence names like Mode1Level25.
                           return "Mode" + std::to_string(run.param.mode) + "Level" +
                                  std::to_string(run.param.level);
                         });

}  // namespace
