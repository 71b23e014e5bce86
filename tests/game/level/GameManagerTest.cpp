/*
 * Checks how a run begins and ends: which car is spawned, which level object is active, and when
 * the complete and fail panels open. Each test builds a fresh game without the start-up scene,
 * starts a level through the shared support code and moves the clock by hand. The end sequences
 * run on game time, so the tests step just short of a deadline, check that nothing has opened, and
 * then step past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "engine/core/Time.h"
#include "game/level/CarRule.h"
#include "game/level/ReverseTimer.h"
#include "game/state/PrefKeys.h"

using level_test::Manager;
using level_test::Requests;
using testing_support::GameFixture;

namespace {

// One state of the run and the saved store. In the saved fields -1 leaves the key absent, which is
// a different case from a stored 0.
struct CarCase {
  const char* why;
  bool tryCar;
  int tryCarNum;
  int unlocked;      // "ACarUnLocked", -1: never written
  int selectedCar;   // "SelectedCar", -1: never written
  int modeProgress;  // "CurrentLevelC1", -1: never written
  int level;
  int expected;
};

// The car spawned for each state of the run and the store, told by its template's instance name.
TEST(GameManager, SpawnsTheCarTheRuleChoosesAtThePlayerSpawner) {
  // The order of the rule shows in the rows: a try car wins; then level 1 with a car unlocked
  // takes the selected car; then low progress hands out car level - 1, so level 3 gives car 2;
  // otherwise the selected car is used, or 0 if none was saved. Progress 2 still gets the level's
  // own car, while 6 no longer does.
  const CarCase cases[] = {
      {"try car beats everything", true, 7, 1, 3, 10, 1, 7},
      {"an unlocked car makes level 1 spawn the selected car", false, 0, 1, 4, 1, 1, 4},
      {"a young mode hands out the level's own car", false, 0, 0, 4, 2, 3, 2},
      {"a mode never started counts as progress 0", false, 0, -1, 9, -1, 5, 4},
      {"progress 6 without unlocks takes the selected car", false, 0, 0, 6, 6, 2, 6},
      {"the selected car never written is car 0", false, 0, 0, -1, 9, 2, 0},
  };
  for (const CarCase& c : cases) {
    SCOPED_TRACE(c.why);
    GameFixture game(level_test::NoStartScene());
    game::Constants::isTryCar = c.tryCar;
    game::Constants::tryCarNum = c.tryCarNum;
    // The saved values go in before the level starts, because the car is chosen and spawned during
    // the start.
    if (c.unlocked >= 0) engine::Prefs::SetInt(game::keys::ACarUnLocked, c.unlocked);
    if (c.selectedCar >= 0) engine::Prefs::SetInt(game::keys::SelectedCar, c.selectedCar);
    if (c.modeProgress >= 0) engine::Prefs::SetInt(game::keys::CurrentLevelC(1), c.modeProgress);
    level_test::StartLevel(game, 1, c.level);
    EXPECT_EQ(game::LevelCarNumber(), c.expected);
    ASSERT_TRUE(Manager().currentCar);
    EXPECT_EQ(Manager().currentCar->name(), std::to_string(c.expected) + "(Clone)");
    const glm::vec3 spawn = Manager().playerSpawner->transform().position();
    EXPECT_LT(glm::distance(Manager().currentCar->transform().position(), spawn), 1.0f);
    EXPECT_TRUE(game.log().Has("Level Started " + std::to_string(c.level)));
  }
}

TEST(GameManager, OnlyThePickedLevelIsSwitchedOn) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 2, 7);
  ASSERT_EQ(Manager().Levels.size(), 50u);
  // Index 6 is level 7; every other level object must be inactive.
  for (size_t i = 0; i < Manager().Levels.size(); ++i)
    EXPECT_EQ(Manager().Levels[i]->activeSelf(), i == 6) << "level " << i + 1;
}

// Time runs from the first frame to one second after the finish; the complete panel opens 12 s
// after it; a pause during play is not charged.
TEST(GameManager, TheClearSequenceTimesTheLevelAndOpensTheCompletePanelAfterTwelveSeconds) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 1, 1);
  const float started = Manager().levelStartTime;
  game.h().StepGameSeconds(10);
  game.h().SetTimeScale(0);
  game.h().StepSeconds(5);  // paused: real time passes, game time does not
  game.h().SetTimeScale(1);
  // Taken before the clear sequence begins, since the expected total is measured from this moment.
  const float finishAt = engine::Time::time();
  Manager().PreLevelClear();
  EXPECT_TRUE(game::Constants::isLevelClear);
  // Stops 0.1 s short of the 12 s mark; the 0.2 s step further down crosses it at 12.1 s.
  game.h().StepGameSeconds(11.9);
  EXPECT_EQ(Requests("Menus/LevelCompleteMenu"), 0);
  EXPECT_NEAR(game::Constants::levelTotalTime, finishAt + 1 - started, 0.05);
  // 10 s of play plus the 1 s after the finish make 11; had the 5 s pause been charged, it would
  // be 16.
  EXPECT_NEAR(game::Constants::levelTotalTime, 11.0, 0.1);
  EXPECT_EQ(Requests("Menus/PreLevelComplete"), 1);
  game.h().StepGameSeconds(0.2);
  EXPECT_EQ(Requests("Menus/LevelCompleteMenu"), 1);
  EXPECT_NE(game.h().Find("LevelCompleteMenu(Clone)"), nullptr);
}

TEST(GameManager, ACountdownRunningOutAfterTheFinishFailsNothing) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 1, 2);
  auto* timer = Manager().Levels[1]->GetComponent<game::ReverseTimer>();
  // Half a second is left at the finish, far less than the 12.2 s that follow, so a countdown
  // still running would certainly expire and log its message.
  timer->timeRemaining = 0.5f;
  Manager().PreLevelClear();
  game.h().StepGameSeconds(12.2);
  EXPECT_FALSE(game.log().Has("Time has run out!"));
  EXPECT_EQ(game.h().Find("LevelFailMenu(Clone)"), nullptr);
  EXPECT_NE(game.h().Find("LevelCompleteMenu(Clone)"), nullptr);
}

TEST(GameManager, TheFailPanelOpensFourSecondsAfterTheTimeRunsOut) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 3, 4);
  auto* timer = Manager().Levels[3]->GetComponent<game::ReverseTimer>();
  ASSERT_NE(timer, nullptr);
  // Almost no time is left, so the countdown ends within the 20 frames allowed below.
  timer->timeRemaining = 0.05f;
  ASSERT_TRUE(game.h().StepUntil([&] { return game.log().Has("Time has run out!"); }, 20));
  EXPECT_FALSE(timer->timerIsRunning);
  // Just under the 4 s delay, to show the panel does not come early. The rest is waited for in
  // frames, which go on passing when game time stops.
  game.h().StepGameSeconds(3.9);
  EXPECT_EQ(game.h().Find("LevelFailMenu(Clone)"), nullptr);
  // The panel stops the game as it opens.
  EXPECT_TRUE(game.h().StepUntil([&] { return game.h().Find("LevelFailMenu(Clone)") != nullptr; }, 15));
  game.h().Step(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(game.log().Has("Level Failed 4"));
  // The message must not repeat during the wait for the panel, or the failure would have been
  // raised more than once.
  EXPECT_EQ(game.log().Count("Time has run out!"), 1);
}

}  // namespace
