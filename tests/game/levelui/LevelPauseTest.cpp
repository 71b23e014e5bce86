/*
 * Runs the pause and fail panels over a live level and checks that leaving them restores the game:
 * normal time scale, a usable pause button and no panel left behind. Waits that happen while the
 * game is stopped are stepped in real seconds, because game time stands still at scale 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTesting.h"
#include "game/level/LevelHud.h"
#include "game/levelui/LevelPauseListener.h"
#include "game/state/PrefKeys.h"
#include "tests/game/level/LevelTestSupport.h"

using testing_support::GameFixture;

namespace {

// A destroyed button counts as not usable, so the check does not crash on it.
bool PauseButtonUsable() {
  engine::GameObject* b = game::LevelHud::Instance()->btnPause.get();
  return b && b->GetComponent<engine::Button>()->interactable;
}

// The HUD's pause stops the game at once and opens the level pause three real seconds later;
// resume gives back speed 1 and the pause button, and a second pause works as the first.
TEST(LevelPause, ResumeRestoresSpeedAndThePauseButtonTwice) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 1, 2);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(engine::uitest::ClickButton("btnPause"));
    game.h().Step(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(PauseButtonUsable());
    // The single step plus 2.9 s stays just short of three seconds; the 0.2 s that follows crosses
    // it.
    game.h().StepSeconds(2.9);
    EXPECT_EQ(game.h().Find("PauseMenu(Clone)"), nullptr);
    game.h().StepSeconds(0.2);
    engine::GameObject* panel = game.h().Find("PauseMenu(Clone)");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetComponent<game::LevelPauseListener>(), nullptr);
    game.h().Step(1);
    EXPECT_TRUE(game.log().Has("Level Paused 2"));
    ASSERT_TRUE(engine::uitest::ClickButton("Resume"));
    game.h().Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(PauseButtonUsable());
    EXPECT_EQ(game.h().Find("PauseMenu(Clone)"), nullptr);
  }
}

TEST(LevelPause, RestartFromTheFailPanelReloadsTheSameLevelWithProgressUnchanged) {
  GameFixture game(level_test::NoStartScene());
  // Stored before the level starts, so any change found at the end was made by the failure or the
  // restart.
  engine::Prefs::SetInt(game::keys::UnlockedLevelsC(4), 3);
  engine::Prefs::SetInt(game::keys::CurrentLevelC(4), 3);
  level_test::StartLevel(game, 4, 3);
  level_test::Manager().LevelFail();
  // The fail panel comes with a delay, so it is awaited for at most 300 steps.
  ASSERT_TRUE(game.h().StepUntil([&] { return game.h().Find("LevelFailMenu(Clone)") != nullptr; }, 300));
  game.h().Step(1);
  ASSERT_TRUE(engine::uitest::ClickButton("Restart"));
  game.h().StepSeconds(1.1);
  game.h().Step(2);
  EXPECT_EQ(game.h().activeSceneIndex(), game::ModeScene(4));
  EXPECT_EQ(game.h().Find("LevelFailMenu(Clone)"), nullptr);
  EXPECT_EQ(game::Constants::selectedLevel, 3);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Prefs::GetInt(game::keys::UnlockedLevelsC(4)), 3);
  EXPECT_EQ(engine::Prefs::GetInt(game::keys::CurrentLevelC(4)), 3);
  // Scene and level number would look the same without a reload; the second start entry proves
  // that one took place.
  EXPECT_EQ(game.log().Count("Level Started 3"), 2);
}

}  // namespace
