/*
 * Covers both ways the game loads its menu scene: the splash that fills a fixed amount each frame
 * after consent, and a bar driven by game time. The splash tests count frames exactly, on a first
 * run and on a later one, because one frame too few or too many changes when the scene switches.
 * The time-driven bar runs on a bare harness with two made-up scenes and several frame lengths, to
 * show that its duration does not depend on frame rate.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/menus/SplashLoading.h"
#include "game/menus/SplashScreen.h"
#include "game/state/Constants.h"

using menus_test::TextOf;
using testing_support::GameFixture;

namespace {

// Looked up afresh on each call, since a restart or a scene change replaces the object; it gives
// null once the splash scene has gone.
game::SplashScreen* Splash() { return engine::GameObject::FindObjectOfType<game::SplashScreen>(); }

TEST(Splash, PercentRoundsHalvesToEven) {
  struct Case {
    float fill;
    const char* text;
  };
  // The eighths are exact in binary, so they are true halves: 12.5 goes down to 12 and 37.5 up to
  // 38, the even neighbour each time.
  const Case cases[] = {{0, "0%"},       {0.125f, "12%"}, {0.375f, "38%"},
                        {0.625f, "62%"}, {0.875f, "88%"}, {1, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(game::FillPercentText(c.fill), c.text) << c.fill;
}

TEST(Splash, FirstRunWaitsForConsentThenFillsForThreeHundredAndOneFrames) {
  GameFixture game;
  game.h().Step(120);
  EXPECT_TRUE(engine::uitest::IsShown("PrivacyObj"));
  EXPECT_FALSE(engine::uitest::IsShown("StartImage"));
  EXPECT_EQ(Splash()->Filler->fillAmount(), 0.0f);
  EXPECT_EQ(TextOf("LoadingPercentage"), "0%");

  // The policy button only opens the page.
  menus_test::Click("On_PrivacyButton");
  ASSERT_FALSE(engine::Application::openedURLs().empty());
  EXPECT_EQ(engine::Application::openedURLs().back(), game::Constants::link_PrivacyPolicy);
  game.h().Step(30);
  EXPECT_EQ(Splash()->Filler->fillAmount(), 0.0f);
  EXPECT_FALSE(engine::Prefs::HasKey("privacyAccepted"));
  EXPECT_EQ(game.h().activeSceneIndex(), 0);

  // The click's own frame does not fill; 301 steps later the menu scene loads.
  engine::uitest::PointerDown(engine::uitest::FindInteractable("On_AgreeButton").centre);
  engine::uitest::PointerUp(engine::uitest::FindInteractable("On_AgreeButton").centre);
  EXPECT_EQ(engine::Prefs::GetInt("privacyAccepted"), 1);
  EXPECT_FALSE(engine::uitest::IsShown("PrivacyObj"));
  EXPECT_TRUE(engine::uitest::IsShown("StartImage"));
  EXPECT_EQ(Splash()->Filler->fillAmount(), 0.0f);
  game.h().Step(300);
  // Must stop the test on failure: with the scene already changed, Splash() would return null on
  // the next line.
  ASSERT_EQ(game.h().activeSceneIndex(), 0);
  // The last fill of 0.75 and no more: it must go above three quarters to load.
  EXPECT_LE(Splash()->Filler->fillAmount(), 0.75f);
  EXPECT_EQ(TextOf("LoadingPercentage"), "75%");
  // What the loading frame writes before its step.
  EXPECT_EQ(game::FillPercentText(Splash()->Filler->fillAmount()), "75%");
  game.h().Step();
  EXPECT_EQ(game.h().activeSceneIndex(), 1);
  EXPECT_EQ(game.h().activeSceneName(), "MainMenu");
}

TEST(Splash, LaterRunsSkipTheConsentAndFillFromTheFirstFrame) {
  GameFixture game;
  menus_test::ToMainMenu(game);
  game.Restart();
  game.h().Step();
  EXPECT_FALSE(engine::uitest::IsShown("PrivacyObj"));
  EXPECT_TRUE(engine::uitest::IsShown("StartImage"));
  EXPECT_FLOAT_EQ(Splash()->Filler->fillAmount(), game::SplashScreen::kFillStep);
  // With the frame already stepped this makes 300 fills, which still only reach three quarters;
  // the single step after it is the 301st and loads the menu.
  game.h().Step(299);
  EXPECT_EQ(game.h().activeSceneIndex(), 0);
  game.h().Step();
  EXPECT_EQ(game.h().activeSceneIndex(), 1);
}

// The time-driven bar, on a scene of its own: 10 s of game time however slow the frames.
TEST(Splash, LoadingBarLoadsTheMenuAfterTenSecondsOfGameTime) {
  // The last frame overshoots by less than its own length: steps of 0.3 s pass 10 s at the 34th
  // frame, 10.2 s, and steps of 0.7 s at the 15th, 10.5 s.
  for (double frameTime : {1.0 / 60.0, 0.3, 0.7}) {
    engine::HarnessOptions options;
    options.frameTime = frameTime;
    // The order gives the scene indexes, so index 1 below means that the menu has loaded.
    options.buildList = {"Boot", "MainMenu"};
    engine::Harness h(options);
    engine::Image* bar = nullptr;
    h.RegisterScene("Boot", [&] {
      engine::GameObject* go = engine::GameObject::Create("Loader");
      bar = go->AddComponent<engine::Image>();
      bar->SetFillAmount(0);
      go->AddComponent<game::SplashLoading>()->Loadingbar = bar;
    });
    h.RegisterScene("MainMenu", [] {});
    ASSERT_TRUE(h.LoadScene("Boot"));
    float lastFill = 0;
    // The 30 s limit ends the loop if the scene never changes, and the index check then fails.
    while (h.activeSceneIndex() == 0 && engine::Time::time() < 30) {
      // Read before the step, because the step may unload the scene and leave the pointer to the
      // bar dangling.
      lastFill = bar->fillAmount();
      h.Step();
    }
    EXPECT_EQ(h.activeSceneIndex(), 1) << frameTime;
    EXPECT_LT(lastFill, 1.0f) << frameTime;
    EXPECT_GE(engine::Time::time(), 10.0f) << frameTime;
    // Up to three frames of slack for starting, overshooting and switching scenes.
    EXPECT_LT(engine::Time::time(), 10.0f + 3 * frameTime + 1e-3) << frameTime;
  }
}

}  // namespace
