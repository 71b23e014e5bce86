/*
 * Plays the real game through its main menu, then checks what the player sees, hears and owns.
 * Clicks go in by button name or scene path, and results are read back from labels, shown panels,
 * template requests, opened addresses and Prefs, with frames stepped in between because much of
 * the outcome appears a frame or more later. Most tests share a fixture that has already passed
 * consent and splash; the last builds its own game so that it can have a network that supplies
 * ads. Game time and real time are kept apart by changing the time scale, which shows which clock
 * each wait follows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "game/menus/BackBtnScript.h"
#include "game/menus/EconomyHandler.h"
#include "game/menus/MainMenuListener.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/AudioManager.h"
#include "game/state/Constants.h"

using menus_test::Click;
using menus_test::Requests;
using menus_test::TextOf;
using testing_support::GameFixture;

namespace {

// An unknown sound and a sound without a source both count as not playing, so a wrong name fails
// the expectation instead of crashing the run.
bool Playing(const char* sound) {
  game::Sound* s = game::AudioManager::Instance()->Find(sound);
  return s && s->source && s->source->isPlaying();
}

class MainMenu : public ::testing::Test {
 protected:
  // ToMainMenu asserts inside a helper, which only leaves that helper; because it runs in SetUp, a
  // fatal failure there still makes gtest skip the test body.
  void SetUp() override { menus_test::ToMainMenu(game); }
  GameFixture game;
};

TEST_F(MainMenu, OpensWithTheWalletMusicAndTheFlags) {
  EXPECT_TRUE(game::Constants::isInMainMenu);
  EXPECT_TRUE(game.log().Has("MainMenu Started"));
  EXPECT_TRUE(Playing("mainmenu"));
  EXPECT_EQ(engine::Prefs::GetInt("UnlockedLevels"), 1);
  EXPECT_EQ(TextOf("GoldAmount"), "0");
  EXPECT_EQ(TextOf("CashAmount"), "0");
  EXPECT_FALSE(engine::uitest::IsShown("AdRewardPanel"));
  ASSERT_NE(game::EconomyHandler::Instance(), nullptr);
  // A balance changed anywhere shows on the next frame.
  engine::Prefs::SetInt("TotalCash", 4321);
  engine::Prefs::SetInt("TotalGold", 77);
  game.h().Step();
  EXPECT_EQ(TextOf("CashAmount"), "4321");
  EXPECT_EQ(TextOf("GoldAmount"), "77");
}

TEST_F(MainMenu, PlayWaitsThreeSecondsOfGameTimeThenOneOfRealTime) {
  // At half speed the game-time wait takes 6 s of real time; the real-time one stays 1 s.
  game.h().SetTimeScale(0.5f);
  Click("Play");
  EXPECT_TRUE(engine::uitest::IsShown("LoadingText"));
  EXPECT_FALSE(game::Constants::isInMainMenu);
  // Three seconds of game time at half speed are 6 s of real time, and the real-time second brings
  // the total to 7 s. Stopping at 6.8 s is just short of it, and the further 0.4 s reaches 7.2 s,
  // just past it.
  game.h().StepSeconds(6.8);
  EXPECT_EQ(Requests("Menus/ModeMenu"), 0);
  EXPECT_TRUE(engine::uitest::IsShown("Percent"));
  game.h().StepSeconds(0.4);
  EXPECT_EQ(Requests("Menus/ModeMenu"), 1);
  game.h().Step();
  EXPECT_EQ(game.h().Find("MainMenu(Clone)"), nullptr);
  EXPECT_NE(game.h().Find("ModeMenu(Clone)"), nullptr);
  EXPECT_FALSE(engine::uitest::IsShown("LoadingText"));
}

TEST_F(MainMenu, ButtonsOpenTheirPanelsWithTheirSounds) {
  struct Case {
    const char* button;
    const char* path;
    const char* instance;
    bool menuStays;
    const char* sound;
  };
  // Store is the one button here that leaves the main menu underneath, and Exit the one that plays
  // the back sound. Settings needs its full path because the currency bar has a button of the same
  // name.
  const Case cases[] = {
      {"MainMenu(Clone)/Screen/Store", "Menus/Store", "Store(Clone)", true, "selectbtn"},
      {"MainMenu(Clone)/Screen/Settings", "Menus/SettingsMenu", "SettingsMenu(Clone)", false, "selectbtn"},
      {"DailyRewardMenu", "Menus/DailyRewardMenu", "DailyRewardMenu(Clone)", false, "selectbtn"},
      {"PlayerSelection", "Menus/PlayerSelection", "PlayerSelection(Clone)", false, "selectbtn"},
      {"Exit", "Menus/ExitMenu", "ExitMenu(Clone)", false, "backbtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Four of the five buttons take the main menu away, so each case starts from a fresh run with
    // a menu to click on.
    game.Restart();
    menus_test::ToMainMenu(game);
    // Silenced first, so that Playing can only be true because of the click below.
    game::AudioManager::Instance()->Stop(c.sound);
    // Requests counts every request made so far, so the click is judged by the difference and not
    // by the total.
    const int before = Requests(c.path);
    Click(c.button);
    EXPECT_EQ(Requests(c.path), before + 1);
    EXPECT_TRUE(Playing(c.sound));
    EXPECT_NE(game.h().Find(c.instance), nullptr);
    EXPECT_EQ(game.h().Find("MainMenu(Clone)") != nullptr, c.menuStays);
  }
}

TEST_F(MainMenu, LinksOpenTheirAddresses) {
  struct Case {
    const char* button;
    // A pointer to the game's own constant, so the test compares against whatever address the game
    // holds and keeps no copy.
    const std::string* address;
  };
  const Case cases[] = {{"RateUs", &game::Constants::link_RateUs},
                        {"MoreGames", &game::Constants::link_MoreGames},
                        {"PrivacyPolicy", &game::Constants::link_PrivacyPolicy}};
  for (const Case& c : cases) {
    Click(c.button);
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), *c.address) << c.button;
    // Without this check an empty constant would match an equally empty opened address and the
    // case would pass.
    EXPECT_FALSE(c.address->empty()) << c.button;
  }
  EXPECT_NE(game.h().Find("MainMenu(Clone)"), nullptr);
}

TEST_F(MainMenu, AVideoWithNoAdLoadedSaysSoAndPaysNothing) {
  Click("WatchVideoBtn");
  EXPECT_TRUE(engine::uitest::IsShown("DialoguePanel"));
  EXPECT_EQ(TextOf("DialoguePanel"), game::kAdNotLoadedMessage);
  // Game seconds, as the message runs on the game clock; by 2.6 s it must have gone.
  game.h().StepGameSeconds(2.6);
  EXPECT_FALSE(engine::uitest::IsShown("DialoguePanel"));
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 0);
}

TEST_F(MainMenu, TheVideoRewardFlashesInRealTimeAndPaysCash) {
  auto* menu = game::MainMenuListener::Instance();
  ASSERT_NE(menu, nullptr);
  // With the scale at zero game time stands still, so a flash timed by it would never end. Only a
  // real-time wait can finish within the 0.85 s stepped below.
  game.h().SetTimeScale(0);
  // Called directly, without an ad. On this class the method pays 1000 into the cash balance,
  // while the wallet's method of the same name pays 500 gold.
  menu->Reward500Gold();
  game.h().Step();
  EXPECT_TRUE(engine::uitest::IsShown("AdRewardPanel"));
  EXPECT_EQ(TextOf("CashAmount"), "1000");
  game.h().StepSeconds(0.85);
  EXPECT_FALSE(engine::uitest::IsShown("AdRewardPanel")) << "the flash ends while the game is stopped";
}

TEST_F(MainMenu, RandomPanelsWorksAfterTheMainMenuIsGone) {
  std::set<std::string> opened;
  // Both panels have to turn up over the rounds. If each draw is even, the chance that twelve
  // draws give the same panel is 2 in 4096, or 1 in 2048.
  for (int i = 0; i < 12; ++i) {
    if (engine::GameObject* m = game.h().Find("MainMenu(Clone)")) engine::DestroyImmediate(m);
    // Proves that RandomPanels, a static call, is running with no menu instance to lean on.
    ASSERT_EQ(game::MainMenuListener::Instance(), nullptr);
    game::MainMenuListener::RandomPanels();
    game.h().Step();
    // Whatever opened is removed before the next round, so a panel left from an earlier draw can't
    // be counted again.
    for (const char* name : {"DailyRewardMenu(Clone)", "Store(Clone)"}) {
      if (engine::GameObject* p = game.h().Find(name)) {
        opened.insert(name);
        engine::DestroyImmediate(p);
      }
    }
  }
  EXPECT_EQ(opened, (std::set<std::string>{"DailyRewardMenu(Clone)", "Store(Clone)"}));
}

// The daily reward opened from elsewhere (not over the main menu) with nothing to claim gives way
// to a main menu at once.
TEST_F(MainMenu, DailyRewardOutsideTheMenuWithNothingDueOpensTheMainMenu) {
  // Claims the reward that a new game has waiting, so that nothing is due when the panel is opened
  // again below.
  Click("DailyRewardMenu");
  Click("GetReward");
  Click("Back");
  game.h().Step();
  // Removing the menu and clearing the flag together imitates being elsewhere in the game; the
  // flag has to be cleared by hand because destroying the menu object is not what Play does.
  engine::DestroyImmediate(game.h().Find("MainMenu(Clone)"));
  game::Constants::isInMainMenu = false;
  game::OpenPanel("Menus/DailyRewardMenu");
  game.h().Step(2);
  EXPECT_EQ(game.h().Find("DailyRewardMenu(Clone)"), nullptr);
  EXPECT_NE(game.h().Find("MainMenu(Clone)"), nullptr);
}

}  // namespace

namespace {

TEST_F(MainMenu, TheWalletsOwnMessageShowsForOneFrame) {
  game::EconomyHandler::Instance()->Reward500Gold();
  EXPECT_EQ(engine::Prefs::GetInt("TotalGold"), 500);
  EXPECT_EQ(TextOf("GoldAmount"), "500");
  // The full path is needed because other panels have a DialoguePanel too, the store's among them.
  EXPECT_TRUE(menus_test::Shown("EconomyHandler/EconomyMessages/Screen/DialoguePanel"));
  EXPECT_EQ(TextOf("EconomyMessages"), "Congratulations, You recieved 500 Gold");
  game.h().Step();
  EXPECT_FALSE(menus_test::Shown("EconomyHandler/EconomyMessages/Screen/DialoguePanel"));
}

// An overlay with a close button hides the currency bar while it is up.
TEST_F(MainMenu, AnOverlaysCloseButtonRemovesOnlyTheOverlay) {
  engine::GameObject* overlay = engine::GameObject::Create("Overlay");
  auto* back = overlay->AddComponent<game::BackBtnScript>();
  game.h().Step();
  EXPECT_FALSE(menus_test::Shown(menus_test::kBarSettings));
  game::AudioManager::Instance()->Stop("backbtn");
  // The overlay is a bare object with no button to click, so its close method is called directly.
  back->Close();
  EXPECT_TRUE(Playing("backbtn"));
  // The overlay's removal and the bar's return are checked only after a frame has passed.
  game.h().Step();
  EXPECT_EQ(game.h().Find("Overlay"), nullptr);
  EXPECT_NE(game.h().Find("MainMenu(Clone)"), nullptr);
  EXPECT_TRUE(menus_test::Shown(menus_test::kBarSettings));
}

}  // namespace

namespace {

// With a network that fills, a watched video pays through the facade's reward action, once.
TEST(MainMenuAds, AWatchedVideoPaysTheMenusReward) {
  testing_support::GameFixtureOptions options;
  // The default fixture has no ad to offer, as the no-ad test above relies on, so this one plugs
  // in a network that fills.
  options.networkA = GameFixture::InstantNetworkA();
  GameFixture game(options);
  menus_test::ToMainMenu(game);
  // The facade asks for rewarded videos 14 s after it starts; other ads may show meanwhile.
  ASSERT_TRUE(game.h().StepUntil(
      [] {
        // An ad that comes up meanwhile is closed at once; otherwise it would hold back the
        // condition below, which needs the screen clear. The click's result is dropped because the
        // next frame tries again.
        if (engine::uitest::IsShown("AdCloseButton")) (void)engine::uitest::ClickButton("AdCloseButton");
        return game::MainMenuListener::Instance() && engine::Time::time() > 16 &&
               !engine::uitest::IsShown("AdCreative");
      },
      20000));
  ASSERT_TRUE(engine::uitest::ClickButton("WatchVideoBtn"));
  EXPECT_FALSE(engine::uitest::IsShown("DialoguePanel")) << "an ad was ready";
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 0) << "nothing before the video ends";
  // After 10 s the video still runs and nothing may be paid. The 6 s after that bring it to 16 s,
  // when it can be closed.
  game.h().StepSeconds(10);
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 0) << "the video is still playing";
  game.h().StepSeconds(6);
  Click("AdCloseButton");
  // Extra frames give a second payment the chance to show: paid twice, the balance would read
  // 2000.
  game.h().Step(3);
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 1000);
}

}  // namespace
