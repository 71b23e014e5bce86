/*
 * Checks the environment panels that stand between the mode menu and play. It covers the lock on
 * the second environment, which each mode stores separately, and what a choice stores, logs and
 * opens after its delay. The fixture opens the mode menu with the modes unlocked, and the tests
 * return to that menu between cases, because panels read their locks from Prefs when they are
 * created. Choices lead either to the level list or straight to the gameplay scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModesTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/store/Prefs.h"
#include "game/menus/TimedMessage.h"
#include "game/modes/EnvoSelection.h"
#include "game/state/Constants.h"

using modes_test::ButtonOf;
using modes_test::ChildName;
using modes_test::ChildShown;
using modes_test::Click;
using modes_test::Requests;
using modes_test::TextOf;
using testing_support::GameFixture;

namespace {

class EnvoPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    modes_test::ToModeMenu(game);
    // Written after the first mode menu has opened, which is why the menu has to be reopened for
    // the value to count.
    engine::Prefs::SetInt("ModeLock", 1);
    Reopen();
  }
  // A new mode menu reads the lock as stored now.
  void Reopen() { modes_test::ReopenModeMenu(game); }
  // Open means clickable with both lock pictures hidden. They are found by position, children 1
  // and 2, so reordering the button's children would break this check; the first test therefore
  // also compares their names.
  bool SnowOpen() {
    engine::Button* snow = ButtonOf(game, "SelectEnvo2");
    return snow && snow->interactable && !ChildShown(snow, 1) && !ChildShown(snow, 2);
  }
  GameFixture game;
};

TEST_F(EnvoPanels, SnowIsLockedPerModeAndItsUnlockStaysInItsMode) {
  EXPECT_EQ(engine::Prefs::GetInt("SelectedEnvIndex"), 0);
  // Mode 2 is left out: its panel is driven by a single SelectEnvo button in the table further
  // down.
  for (int m : {1, 3, 4}) {
    SCOPED_TRACE(m);
    modes_test::ToEnvoPanel(game, m);
    engine::Button* snow = ButtonOf(game, "SelectEnvo2");
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(ChildName(snow, 1), "LockShade");
    EXPECT_EQ(ChildName(snow, 2), "LockIcon");
    EXPECT_FALSE(snow->interactable);
    EXPECT_TRUE(ChildShown(snow, 1) && ChildShown(snow, 2));
    Click("Back");
    game.h().Step(2);
  }
  modes_test::ToEnvoPanel(game, 1);
  auto* panel = game::EnvoSelection1::Instance();
  ASSERT_NE(panel, nullptr);
  // Called directly, in place of a watched video.
  panel->UnlockEnvo2();
  EXPECT_EQ(engine::Prefs::GetInt("EnvoLock1"), 1);
  EXPECT_TRUE(SnowOpen());
  EXPECT_EQ(TextOf("DialougeBox"), game::kSnowUnlockedMessage);
  Click("Back");
  game.h().Step(2);
  // The same button on another mode's panel shows that the unlock was stored under mode 1's key
  // alone.
  modes_test::ToEnvoPanel(game, 3);
  EXPECT_FALSE(SnowOpen()) << "mode 3 keeps its own lock";
  EXPECT_EQ(engine::Prefs::GetInt("EnvoLock3"), 0);
  Click("Back");
  game.h().Step(2);
  // A newly created panel, so the open state has to come from the stored key.
  modes_test::ToEnvoPanel(game, 1);
  EXPECT_TRUE(SnowOpen()) << "an unlock is permanent";
}

// What each panel stores and where it leads, 6 s (2 + 4) after the choice.
TEST_F(EnvoPanels, AChoiceStoresTheEnvironmentAndGoesOnAfterSixSeconds) {
  struct Case {
    int mode;
    const char* button;
    // Set to the opposite of the expected value, so a choice that stored nothing would be noticed.
    int storedBefore;
    int stored;
    const char* log;
    bool toLevels;  // else free play
  };
  const Case cases[] = {
      {1, "SelectEnvo1", 1, 0, "SelectedMode1Envo1", false},
      {1, "SelectEnvo2", 0, 1, "SelectedMode1Envo2", false},
      {2, "SelectEnvo", 1, 0, "SelectedMode2Envo1", true},
      {3, "SelectEnvo2", 0, 1, "SelectedMode1Envo2", true},
      {4, "SelectEnvo1", 1, 0, "SelectedMode1Envo1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + c.button);
    // Opens the second environment in all four modes, as a locked button can't be clicked.
    for (int m = 1; m <= 4; ++m) engine::Prefs::SetInt("EnvoLock" + std::to_string(m), 1);
    engine::Prefs::SetInt("SelectedEnvIndex", c.storedBefore);
    modes_test::ToEnvoPanel(game, c.mode);
    // Request counts run on through the whole test, so the later checks compare with the numbers
    // taken here.
    const int levelRequests = Requests("Menus/LevelSelection");
    const size_t sceneRequests = game.h().SceneRequests().size();
    // Different modes log the same text, so a line left from an earlier case would satisfy the
    // check by itself.
    game.log().Clear();
    Click(c.button);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedEnvIndex"), c.stored);
    EXPECT_TRUE(game.log().Has(c.log));
    EXPECT_TRUE(engine::uitest::IsShown("LoadingText")) << "the wallet's loading overlay";
    // Just under the 6 s, when neither way onward may have been requested; the next 0.2 s takes it
    // to 6.1 s.
    game.h().StepGameSeconds(5.9);
    EXPECT_EQ(Requests("Menus/LevelSelection"), levelRequests);
    EXPECT_EQ(game.h().SceneRequests().size(), sceneRequests);
    game.h().StepGameSeconds(0.2);
    if (c.toLevels) {
      EXPECT_EQ(Requests("Menus/LevelSelection"), levelRequests + 1);
      game.h().Step(2);
      EXPECT_EQ(game.h().Find("EnvoSelection" + std::to_string(c.mode) + "(Clone)"), nullptr);
      EXPECT_FALSE(engine::uitest::IsShown("LoadingText"));
      // Leaves the level list so that the next case can open its panel.
      Click("Back");
      game.h().Step(2);
    } else {
      ASSERT_EQ(game.h().SceneRequests().size(), sceneRequests + 1);
      EXPECT_EQ(game.h().SceneRequests().back().name, "RivexGamePlay");
      // The request is only a promise to load, so wait until the scene is really active before
      // leaving it.
      ASSERT_TRUE(game.h().StepUntil([&] { return game.h().activeSceneName() == "RivexGamePlay"; }, 20));
      // Goes back to the menu scene by its index, then a mode menu is reopened for the next case.
      ASSERT_TRUE(game.h().LoadScene(1));
      game.h().Step(2);
      modes_test::ReopenModeMenu(game);
    }
  }
}

TEST_F(EnvoPanels, ModeOnesLevelsButtonOpensItsHundredLevels) {
  modes_test::ToEnvoPanel(game, 1);
  Click("Levels");
  game.h().Step(2);
  EXPECT_EQ(game.h().Find("EnvoSelection1(Clone)"), nullptr);
  EXPECT_NE(game.h().Find("LevelSelection(Clone)"), nullptr);
  // This route also sets the scene that is to be loaded later, so opening the right panel isn't
  // enough.
  EXPECT_EQ(game::Constants::sceneToLoad, 2);
}

TEST_F(EnvoPanels, WatchAdButtonsWithoutAVideoSayItIsNotLoaded) {
  modes_test::ToEnvoPanel(game, 3);
  Click("WatchVideoUnlockEnvo2Btn");
  EXPECT_EQ(TextOf("DialougeBox"), game::kAdNotLoadedMessage);
  game.h().StepGameSeconds(2.5);
  EXPECT_FALSE(engine::uitest::IsShown("DialougeBox"));
  // The lock must still be closed after the message has gone, since no video was watched.
  EXPECT_EQ(engine::Prefs::GetInt("EnvoLock3"), 0);
}

}  // namespace
