/*
 * Opens the level-complete panel over a running level and checks what it pays, how it moves
 * progress, which car it offers and where Next leads. Progress, gold and owned cars live in Prefs,
 * while the level's time and points come from game::Constants, so each test sets these before the
 * panel appears. The panel settles progress and pays as it opens; the buttons then act on that
 * result. The reward tables are also tested on their own, without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/selection/SelectionTables.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiTesting.h"
#include "game/levelui/LevelClearMenuScript.h"
#include "game/levelui/LevelReward.h"
#include "game/menus/TimedMessage.h"
#include "game/selection/CarSelection.h"
#include "game/state/PrefKeys.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::Prefs;
using game::LevelClearMenuScript;
using testing_support::GameFixture;

namespace {

// A missing text gives a readable marker instead of an empty optional, so a failed comparison
// shows what was wrong.
std::string TextOf(std::string_view name) { return engine::uitest::ReadText(name).value_or("<none>"); }

// The complete panel of level `level` of mode `mode` opened over the running level, with the
// level's time and points as the clear sequence leaves them.
class LevelComplete : public ::testing::Test {
 protected:
  // Time and points are set between starting the level and creating the panel, because the panel
  // works out its payout while opening. Any Prefs a test needs must be in place before this call.
  LevelClearMenuScript& Open(int mode, int level, float seconds, int points) {
    level_test::StartLevel(game, mode, level);
    game::Constants::levelTotalTime = seconds;
    game::Constants::checkpointScore = points;
    engine::Instantiate(engine::Resources::Load("Menus/LevelCompleteMenu"));
    game.h().Step(2);
    return *LevelClearMenuScript::Instance();
  }
  GameFixture game{level_test::NoStartScene()};
};

TEST(LevelReward, TimeBonusAndHighlightFollowTheirTables) {
  // The edges matter: exactly 60 s still earns 80, anything above it earns 50, and from exactly
  // 100 s on it is 30.
  const std::pair<float, int> bonus[] = {{0, 80},     {60.0f, 80}, {60.5f, 50},
                                         {99.9f, 50}, {100, 30},   {500, 30}};
  for (const auto& [t, coins] : bonus) EXPECT_EQ(game::TimeBonus(t), coins) << t;
  struct H {
    int mode, from, to;
  };
  // Indices count from zero, so 98 to 99 reaches the last of a hundred levels and 99 wraps to 0.
  // Mode 2 wraps after 49, and mode 7 stays at 5.
  for (const H& h : {H{1, 0, 1}, H{1, 98, 99}, H{1, 99, 0}, H{2, 48, 49}, H{2, 49, 0}, H{3, 99, 0},
                     H{4, 5, 6}, H{7, 5, 5}})
    EXPECT_EQ(game::NextHighlight(h.mode, h.from), h.to) << h.mode << ": " << h.from;
}

TEST_F(LevelComplete, AFirstClearOfLevelOneAdvancesTheModeAndPaysOnOpening) {
  Prefs::SetInt(game::keys::UnlockedLevelsC(3), 1);  // as level selection leaves a fresh mode
  Prefs::SetInt(game::keys::CurrentLevelC(3), 1);
  // 75 seconds falls in the 50 band, and 50 + 105 points makes the 155 checked below.
  LevelClearMenuScript& menu = Open(3, 1, 75, 105);
  EXPECT_EQ(Prefs::GetInt(game::keys::UnlockedLevelsC(3)), 2);
  EXPECT_EQ(Prefs::GetInt(game::keys::CurrentLevelC(3)), 2);
  EXPECT_EQ(Prefs::GetInt(game::keys::LastSelectedLevelC(3)), 1);
  EXPECT_EQ(TextOf("timeBonus"), "50");
  EXPECT_EQ(TextOf("stuntsBonus"), "105");
  EXPECT_EQ(TextOf("totalGold"), "155");
  EXPECT_EQ(Prefs::GetInt(game::keys::TotalGold), 155);
  EXPECT_TRUE(game.log().Has("Level Clear1"));

  // No video is loaded: the button says so and pays nothing.
  engine::uitest::ClickButton("TripleReward");
  game.h().Step(1);
  EXPECT_EQ(TextOf("DialoguePanel"), game::kAdNotLoadedMessage);
  EXPECT_EQ(Prefs::GetInt(game::keys::TotalGold), 155);
  game.h().StepSeconds(3.1);
  EXPECT_EQ(game.h().Find("DialoguePanel"), nullptr);

  menu.TripleReward();  // what a watched video pays
  game.h().Step(1);
  // The reward is three times 155 in total, not on top: 310 is added to the 155 already paid.
  EXPECT_EQ(Prefs::GetInt(game::keys::TotalGold), 465);
  EXPECT_EQ(TextOf("totalGold"), "465");
  EXPECT_EQ(TextOf("DialoguePanel"), "Congratulations you recieved 465 Gold");
  EXPECT_EQ(game.h().Find("TripleReward"), nullptr);
}

TEST_F(LevelComplete, AReplayOfAnOlderLevelMovesNoProgressAndStillPays) {
  Prefs::SetInt(game::keys::UnlockedLevelsC(1), 10);
  Prefs::SetInt(game::keys::CurrentLevelC(1), 3);
  Prefs::SetInt(game::keys::LastSelectedLevelC(1), 2);
  Prefs::SetInt(game::keys::TotalGold, 1000);
  // 100 seconds earns 30 and there are no points, so 1000 becomes 1030. Level 3 of 10 unlocked is
  // a replay, which leaves all three progress keys alone.
  Open(1, 3, 100, 0);
  EXPECT_EQ(Prefs::GetInt(game::keys::UnlockedLevelsC(1)), 10);
  EXPECT_EQ(Prefs::GetInt(game::keys::CurrentLevelC(1)), 3);
  EXPECT_EQ(Prefs::GetInt(game::keys::LastSelectedLevelC(1)), 2);
  EXPECT_EQ(Prefs::GetInt(game::keys::TotalGold), 1030);
}

// The vehicle panel was never opened in this run: the car table still sizes the offer.
TEST_F(LevelComplete, TheTryCarComesFromTheCarTableAndIsGrantedForTheNextLevels) {
  LevelClearMenuScript& menu = Open(2, 4, 30, 0);
  EXPECT_EQ(game::CarSelection::Instance(), nullptr);
  const int cars = static_cast<int>(content::selection::Cars().cars.size());
  EXPECT_EQ(menu.carCatalogueSize, cars);
  // No car lock key is set here, so every car in the table is a candidate.
  EXPECT_EQ(static_cast<int>(menu.carIndexList.size()), cars);
  EXPECT_GE(menu.carIndex, 0);
  EXPECT_LT(menu.carIndex, cars);
  menu.TryCarReward();
  game.h().Step(1);
  EXPECT_TRUE(game::Constants::isTryCar);
  EXPECT_EQ(game::Constants::tryCarNum, menu.carIndex);
  EXPECT_EQ(TextOf("TryCarDialoguePanel"), "Congratulations you recieved new car");
  EXPECT_EQ(game.h().Find("TryCarReward"), nullptr);
}

TEST_F(LevelComplete, OwningEveryCarMakesAnyCarTheTryCar) {
  const int cars = static_cast<int>(content::selection::Cars().cars.size());
  for (int i = 0; i < cars; ++i) Prefs::SetInt(game::keys::CarLock(i), 1);
  LevelClearMenuScript& menu = Open(1, 2, 30, 0);
  // With nothing left to win the list is empty, yet the index still has to point into the car
  // table.
  EXPECT_TRUE(menu.carIndexList.empty());
  EXPECT_GE(menu.carIndex, 0);
  EXPECT_LT(menu.carIndex, cars);
}

TEST_F(LevelComplete, NextLoadsTheFollowingLevelAndAfterTheModesLastGoesToTheMenu) {
  Open(2, 49, 30, 0);
  engine::uitest::ClickButton("Next");
  game.h().StepGameSeconds(2.1);
  game.h().Step(1);
  EXPECT_EQ(game.h().activeSceneIndex(), game::ModeScene(2));
  EXPECT_EQ(game::Constants::selectedLevel, 50);
  ASSERT_NE(game::GameManager::Instance(), nullptr);
  // Levels counts from zero, so entry 49 is level 50.
  EXPECT_TRUE(level_test::Manager().Levels[49]->activeSelf());

  // The scene is already running level 50, so the panel is created directly; going through Open
  // would start the level again.
  game::Constants::levelTotalTime = 30;
  engine::Instantiate(engine::Resources::Load("Menus/LevelCompleteMenu"));
  game.h().Step(2);
  engine::uitest::ClickButton("Next");
  game.h().StepGameSeconds(2.1);
  game.h().Step(1);
  EXPECT_EQ(game.h().activeSceneName(), "MainMenu");
  // Level 50 is the last of mode 2, so the number does not move on to 51.
  EXPECT_EQ(game::Constants::selectedLevel, 50);
  EXPECT_EQ(game::Constants::sceneToLoad, 1);
}

}  // namespace
