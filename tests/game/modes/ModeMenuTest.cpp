/*
 * Exercises the mode menu in the running game: progress labels, the lock on mode 4, the choice of
 * mode, and the ways out to other panels. The ModeMenu fixture starts each test at an open menu,
 * and tests act either through menu() directly or by clicking buttons by name. The menu reads the
 * store when it is built, so changed progress needs a reopened menu before it shows. The ad test
 * at the end builds its own games, because it needs a network that delivers videos.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/menus/TimedMessage.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/Constants.h"

using modes_test::ButtonOf;
using modes_test::ChildName;
using modes_test::ChildShown;
using modes_test::Click;
using modes_test::Requests;
using modes_test::TextOf;
using testing_support::GameFixture;

namespace {

// menu() needs an open mode menu. The instance is replaced whenever a panel swap builds a new
// menu, so fetch it again instead of keeping a reference across a Back.
class ModeMenu : public ::testing::Test {
 protected:
  void SetUp() override { modes_test::ToModeMenu(game); }
  game::ModeSelectionListener& menu() { return *game::ModeSelectionListener::Instance(); }
  std::string Progress(int m) {
    engine::Button* card = ButtonOf(game, "SelectMode" + std::to_string(m));
    engine::Transform* chip = card ? card->transform().GetChild(5) : nullptr;
    auto* t = chip ? chip->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text : "<none>";
  }
  GameFixture game;
};

TEST_F(ModeMenu, AFreshInstallShowsNoProgressAndSafariLocked) {
  EXPECT_TRUE(game.log().Has("Chapter Selection"));
  const char* expected[] = {"Level 0/100", "Level 0/50", "Level 0/100", "Level 0/100"};
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(Progress(m), expected[m - 1]) << "mode " << m;
  engine::Button* safari = ButtonOf(game, "SelectMode4");
  ASSERT_NE(safari, nullptr);
  EXPECT_FALSE(safari->interactable);
  // The names tie indexes 6 and 7 to the lock and its label, which the unlock test relies on too.
  EXPECT_EQ(ChildName(safari, 6), "Lock");
  EXPECT_EQ(ChildName(safari, 7), "LockLabel");
  EXPECT_TRUE(ChildShown(safari, 6) && ChildShown(safari, 7));
  EXPECT_FALSE(engine::uitest::ClickButton("SelectMode4")) << "a locked mode takes no click";
  EXPECT_TRUE(menu().highlight[0]->activeSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(menu().highlight[static_cast<size_t>(i)]->activeSelf());
}

TEST_F(ModeMenu, ProgressFollowsTheUnlockedCountsOfEachMode) {
  const int unlocked[] = {12, 50, 1, 99};
  for (int m = 1; m <= 4; ++m) engine::Prefs::SetInt("UnlockedLevelsC" + std::to_string(m), unlocked[m - 1]);
  // Without a new menu the labels would still show the counts read before the keys were written.
  modes_test::ReopenModeMenu(game);
  const char* expected[] = {"Level 12/100", "Level 50/50", "Level 1/100", "Level 99/100"};
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(Progress(m), expected[m - 1]) << "mode " << m;
}

// Each card picks its mode exactly as SelectMode does, then swaps to the mode's environment panel.
TEST_F(ModeMenu, EachModeSetsItsSceneLogAndFrameThenOpensItsEnvironmentPanel) {
  struct Case {
    int mode;
    int scene;
    const char* log;
  };
  // The scene index is the mode plus one, and mode 1 has no log line of its own.
  const Case cases[] = {{1, 2, nullptr}, {2, 3, "BtnMode2"}, {3, 4, "BtnMode3"}, {4, 5, "BtnMode4"}};
  // Written while the first menu is already up, but the Back in each pass builds a new one, so
  // mode 4's card is open by the time its pass comes.
  engine::Prefs::SetInt("ModeLock", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Drops the lines of earlier passes, which would otherwise make Has find another mode's
    // message.
    game.log().Clear();
    menu().SelectMode(c.mode);
    EXPECT_EQ(game::Constants::selectedMode, c.mode);
    EXPECT_EQ(game::Constants::sceneToLoad, c.scene);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentMode"), c.mode);
    for (const char* l : {"BtnMode2", "BtnMode3", "BtnMode4"}) {
      // The null test comes first, so mode 1 expects none of the three lines and a null pointer is
      // not compared as a string.
      EXPECT_EQ(game.log().Has(l), c.log && std::string(l) == c.log) << l;
    }
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(menu().highlight[static_cast<size_t>(i)]->activeSelf(), i == c.mode - 1);
    // The card does the same, then the environment panel takes the menu's place.
    game::Constants::sceneToLoad = 0;
    // sceneToLoad was just zeroed, so the value found after the click comes from the card and not
    // from the SelectMode call above.
    Click("SelectMode" + std::to_string(c.mode));
    EXPECT_EQ(game::Constants::sceneToLoad, c.scene);
    game.h().Step(2);
    EXPECT_EQ(game.h().Find("ModeMenu(Clone)"), nullptr);
    engine::GameObject* envo = game.h().Find("EnvoSelection" + std::to_string(c.mode) + "(Clone)");
    ASSERT_NE(envo, nullptr);
    // Every Back leads to a new mode menu.
    Click("Back");
    game.h().Step(2);
    // The next pass dereferences the instance through menu(), so the test must stop here if no new
    // menu came up.
    ASSERT_NE(game::ModeSelectionListener::Instance(), nullptr);
    EXPECT_EQ(game.h().Find("EnvoSelection" + std::to_string(c.mode) + "(Clone)"), nullptr);
  }
}

TEST_F(ModeMenu, SelectModeOutsideOneToFourChangesOnlyTheModeRecord) {
  // A value other than the default makes it visible that an unknown mode leaves the scene alone.
  game::Constants::sceneToLoad = 4;
  menu().SelectMode(7);
  EXPECT_EQ(game::Constants::selectedMode, 7);
  EXPECT_EQ(engine::Prefs::GetInt("CurrentMode"), 7);
  EXPECT_EQ(game::Constants::sceneToLoad, 4);
  EXPECT_TRUE(menu().highlight[0]->activeSelf());
}

TEST_F(ModeMenu, UnlockingSafariTwiceShowsTheMessageTwiceForItsFullTime) {
  menu().UnlockMode4();
  EXPECT_EQ(engine::Prefs::GetInt("ModeLock"), 1);
  engine::Button* safari = ButtonOf(game, "SelectMode4");
  EXPECT_TRUE(safari->interactable);
  EXPECT_FALSE(ChildShown(safari, 6) || ChildShown(safari, 7));
  EXPECT_EQ(TextOf("DialougeBox"), game::kSafariUnlockedMessage);
  game.h().StepGameSeconds(1.5);
  // The mode is already open by now, yet the message must start again. At 2.5 s in all this second
  // message is 1.0 s old and still up; at 3.7 s it is 2.2 s old and gone.
  menu().UnlockMode4();
  // The first message's end does not cut the second one short.
  game.h().StepGameSeconds(1.0);
  EXPECT_TRUE(engine::uitest::IsShown("DialougeBox"));
  EXPECT_EQ(TextOf("DialougeBox"), game::kSafariUnlockedMessage);
  game.h().StepGameSeconds(1.2);
  EXPECT_FALSE(engine::uitest::IsShown("DialougeBox"));
  EXPECT_EQ(engine::Prefs::GetInt("ModeLock"), 1);
  EXPECT_TRUE(safari->interactable);
}

TEST_F(ModeMenu, WatchAdButtonsWithoutAVideoSayItIsNotLoadedAndPayNothing) {
  for (const char* button : {"WatchVideoBtn", "WatchVideoUnlockMode4Btn"}) {
    SCOPED_TRACE(button);
    // Lets the previous button's message run out, so the text read next belongs to this click.
    game.h().StepGameSeconds(2.5);
    Click(button);
    EXPECT_EQ(TextOf("DialougeBox"), game::kAdNotLoadedMessage);
    EXPECT_TRUE(engine::uitest::IsShown("DialougeBox"));
  }
  // Leaves time for a late reward to arrive before the store is checked for none.
  game.h().StepGameSeconds(3);
  EXPECT_EQ(engine::Prefs::GetInt("TotalGold"), 0);
  EXPECT_EQ(engine::Prefs::GetInt("ModeLock"), 0);
}

TEST_F(ModeMenu, NextOpensTheOutfitPanelAndStoreOpensOnTop) {
  Click("ShowStore");
  game.h().Step(2);
  EXPECT_EQ(Requests("Menus/StoreMenu"), 1);
  EXPECT_NE(game.h().Find("ModeMenu(Clone)"), nullptr) << "the store is an overlay";
  // Put away first so that the overlay does not lie over NextButton when it is clicked.
  game.h().Find("StoreMenu(Clone)")->SetActive(false);
  Click("NextButton");
  game.h().Step(2);
  EXPECT_EQ(Requests("Menus/PlayerSelectionMain"), 1);
  EXPECT_EQ(game.h().Find("ModeMenu(Clone)"), nullptr);
}

// Back opens a main menu and one of its random panels. The main menu's first frame has not run
// when the daily reward panel starts, so that panel sees isInMainMenu still false (Play cleared
// it) and keeps the currency bar up.
TEST_F(ModeMenu, BackOpensAMainMenuAndARandomPanel) {
  EXPECT_FALSE(game::Constants::isInMainMenu);
  Click("Back");
  game.h().Step(3);
  EXPECT_EQ(game.h().Find("ModeMenu(Clone)"), nullptr);
  EXPECT_NE(game.h().Find("MainMenu(Clone)"), nullptr);
  const bool daily = game.h().Find("DailyRewardMenu(Clone)") != nullptr;
  const bool store = game.h().Find("Store(Clone)") != nullptr;
  // Which panel comes up is random, so the test accepts either one but rejects both or neither.
  EXPECT_TRUE(daily != store) << "exactly one random panel";
  EXPECT_TRUE(game::Constants::isInMainMenu) << "the new main menu's first frame ran";
}

}  // namespace

namespace {

// With a filling network each watch-ad button of the mode and environment panels pays its own
// reward once the video ends.
TEST(ModeMenuAds, EachWatchAdButtonPaysItsRewardAfterTheVideo) {
  struct Case {
    int envoPanel;  // 0: the mode menu's own button
    const char* button;
    const char* key;
    int value;
  };
  const Case cases[] = {{0, "WatchVideoBtn", "TotalGold", 500},
                        {0, "WatchVideoUnlockMode4Btn", "ModeLock", 1},
                        {3, "WatchVideoUnlockEnvo2Btn", "EnvoLock3", 1},
                        {2, "WatchVideoBtn", "TotalGold", 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A new game for each case: two of them pay into TotalGold, and each expects its key to read 0
    // before the video ends.
    testing_support::GameFixtureOptions options;
    options.networkA = GameFixture::InstantNetworkA();
    GameFixture game(options);
    modes_test::ToModeMenu(game);
    // The predicate also acts: on each check it closes an ad that offers its close button. The
    // wait ends once the menu is up, the clock has passed 16 and no ad covers the screen, so the
    // button clicked next is not hidden.
    ASSERT_TRUE(game.h().StepUntil(
        [] {
          if (engine::uitest::IsShown("AdCloseButton")) (void)engine::uitest::ClickButton("AdCloseButton");
          return game::ModeSelectionListener::Instance() && engine::Time::time() > 16 &&
                 !engine::uitest::IsShown("AdCreative");
        },
        20000));
    if (c.envoPanel > 0) modes_test::ToEnvoPanel(game, c.envoPanel);
    Click(c.button);
    EXPECT_FALSE(engine::uitest::IsShown("DialougeBox")) << "a video was ready";
    // Together with the last check this shows the order: the click alone pays nothing, and the
    // reward is there only after the video has run and been closed.
    EXPECT_EQ(engine::Prefs::GetInt(c.key), 0) << "nothing before the video ends";
    // Runs the video long enough for its close button to be there to click.
    game.h().StepSeconds(16);
    Click("AdCloseButton");
    // A few frames pass between closing the ad and reading the reward from the store.
    game.h().Step(3);
    EXPECT_EQ(engine::Prefs::GetInt(c.key), c.value);
  }
}

}  // namespace
