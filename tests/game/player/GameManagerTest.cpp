#include <gtest/gtest.h>

#include <array>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiTesting.h"
#include "game/state/PrefKeys.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/VehicleFollowCamera.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using freeplay_test::FreePlayGame;
using game::Game_Manager;

// Hearts show for health strictly inside (100,200), (200,300), (300,400).
TEST(GameManagerTest, HeartsFollowTheExtraHealth) {
  FreePlayGame g;
  struct Case {
    float health;
    int hearts;
  };
  const std::array<Case, 8> cases = {
      {{100, 0}, {150, 1}, {200, 0}, {250, 2}, {300, 0}, {350, 3}, {399, 3}, {400, 0}}};
  for (const Case& c : cases) {
    g.health().SetCurrentHealth(c.health);
    g.h().Step();
    int shown = 0;
    for (const auto& heart : g.gm().healthHearts) shown += heart->activeSelf();
    EXPECT_EQ(shown, c.hearts) << "health " << c.health;
  }
  EXPECT_TRUE(g.h().log().Has("Health is 350"));
}

// The get-in and get-out buttons only change the request when the timer has run out.
TEST(GameManagerTest, PressesInsideTheDrivingTimerChangeNothing) {
  FreePlayGame g;
  ASSERT_TRUE(Game_Manager::driving);
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  EXPECT_FALSE(Game_Manager::driving);
  const float timer = g.gm().drivingTimer;
  EXPECT_GT(timer, 2.9f);
  g.gm().GetInVehicl();
  g.gm().GetOutVehicle();
  EXPECT_FALSE(Game_Manager::driving);
  EXPECT_FLOAT_EQ(g.gm().drivingTimer, timer);
  g.h().StepSeconds(3.1);
  EXPECT_EQ(g.gm().drivingTimer, 0.0f);
  g.gm().GetInVehicl();
  EXPECT_TRUE(Game_Manager::driving);
  EXPECT_FLOAT_EQ(g.gm().drivingTimer, 4.0f);
}

// A slice of 180 s banks 3 minutes; "TimePlayed" keeps the longest stay and never shrinks.
TEST(GameManagerTest, TimePlayedOnlyGrowsAndAnHourStopsTheFrameWork) {
  FreePlayGame g;
  Game_Manager& gm = g.gm();
  struct Case {
    int stored;
    int expected;
  };
  for (const Case& c : std::array<Case, 2>{{{10, 10}, {2, 6}}}) {
    engine::Prefs::SetInt(game::keys::TimePlayed, c.stored);
    gm.timeElapsed = 179.999f;
    g.h().Step();
    EXPECT_EQ(gm.timeElapsed, 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::TimePlayed, 0), c.expected) << "stored " << c.stored;
  }
  EXPECT_FLOAT_EQ(gm.totalTime, 6);

  gm.totalTime = 57;
  gm.timeElapsed = 179.999f;
  g.h().Step();
  EXPECT_TRUE(gm.frameWorkStopped());
  gm.drivingTimer = 2;
  g.health().SetCurrentHealth(150);
  g.h().StepSeconds(1);
  EXPECT_EQ(gm.drivingTimer, 2.0f);
  EXPECT_FALSE(gm.healthHearts[0]->activeSelf());
}

// With a car of three view points the camera button walks 1, 2, 3 (the chase view) and back to 0.
TEST(GameManagerTest, CameraSwitchCyclesThroughEveryView) {
  FreePlayGame g;
  kit::VehicleFollowCamera* camera = g.gm().vehicleCamera.get();
  ASSERT_NE(camera, nullptr);
  engine::GameObject* car = g.h().Find("PlayerCar");
  engine::Transform* view = &car->transform();
  car->GetComponent<kit::CarComponents>()->camera.cameraViews = {view, view, view};
  g.h().Step();  // the seated player hands the car's views to the camera
  ASSERT_EQ(camera->cameraViews.size(), 3u);
  camera->currentView = 0;
  for (int expected : {1, 2, 3, 0}) {
    ASSERT_TRUE(engine::uitest::ClickButton("CameraSwitch"));
    EXPECT_EQ(camera->currentView, expected);
  }
}

// Both pending rewards land on top of the current health at start-up, and are used up.
TEST(GameManagerTest, PendingHealthRewardsAddOnceAtStartUp) {
  FreePlayGame g;
  engine::Prefs::SetInt(game::keys::HealthDeal5, 1);
  engine::Prefs::SetInt(game::keys::HealthDeal6, 1);
  engine::SceneManager::LoadScene("RivexGamePlay");
  g.h().Step(2);
  EXPECT_FLOAT_EQ(g.health().currentHealth(), 280);
  EXPECT_EQ(engine::Prefs::GetInt(game::keys::TotalHealth, 0), 280);
  EXPECT_EQ(engine::Prefs::GetInt(game::keys::HealthDeal5, 1), 0);
  EXPECT_EQ(engine::Prefs::GetInt(game::keys::HealthDeal6, 1), 0);
  EXPECT_TRUE(g.h().log().Has("health_deal_5  RECEIVED"));
  EXPECT_TRUE(g.h().log().Has("health_deal_6  RECEIVED"));
  // A second load finds nothing pending.
  engine::SceneManager::LoadScene("RivexGamePlay");
  g.h().Step(2);
  EXPECT_FLOAT_EQ(g.health().currentHealth(), 100);
}

// Every start writes the always-unlocked weapons and vehicles, whatever the store held.
TEST(GameManagerTest, DefaultUnlocksAreWrittenOnEveryStart) {
  FreePlayGame g;
  engine::Prefs::SetInt(game::keys::Unlocked(7), 0);
  engine::Prefs::SetInt(game::keys::UnlockedVehicle(16), 0);
  engine::SceneManager::LoadScene("RivexGamePlay");
  g.h().Step(2);
  for (int w : {0, 1, 6, 7, 12, 13, 18, 19, 24, 25})
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::Unlocked(w), 0), 1) << w;
  for (int v : {0, 1, 16}) EXPECT_EQ(engine::Prefs::GetInt(game::keys::UnlockedVehicle(v), 0), 1) << v;
  EXPECT_EQ(engine::Prefs::GetInt(game::keys::Unlocked(2), 0), 0);
}

}  // namespace

// The keys press the HUD's buttons and nothing else: F only while an enter or leave button is
// shown, C the camera button, Esc the pause button (game time stops, the pause menu is asked for).
TEST(GameManagerTest, KeysPressOnlyTheButtonsOnScreen) {
  FreePlayGame g;
  auto tap = [&](engine::Key key) {
    engine::Input::SetKey(key, true);
    g.h().Step();
    engine::Input::SetKey(key, false);
    g.h().Step();
  };
  kit::VehicleFollowCamera* camera = g.gm().vehicleCamera.get();
  ASSERT_NE(camera, nullptr);
  camera->currentView = 0;
  tap(engine::Key::C);
  EXPECT_EQ(camera->currentView, 1);

  tap(engine::Key::F);  // the get-out button is on screen
  EXPECT_FALSE(Game_Manager::driving);
  ASSERT_TRUE(g.StepUntilOnFoot());
  g.h().StepSeconds(3.2);
  // Walk away from the car: no button shown, so F asks for nothing.
  g.player().transform().SetPosition(g.player().transform().position() + glm::vec3(-12, 0, 0));
  g.h().Step(2);
  ASSERT_FALSE(g.Shown("GetInVehicl"));
  tap(engine::Key::F);
  EXPECT_FALSE(Game_Manager::driving);
  EXPECT_EQ(g.gm().drivingTimer, 0.0f);

  tap(engine::Key::Escape);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(g.gm().btnPause->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(g.h().Requested("Menus/PauseMenu"));
  engine::Time::SetTimeScale(1);
}

// Home and restart ask for their scene and take the controller with them at once.
TEST(GameManagerTest, HomeAndResetLeaveTheScene) {
  for (const bool home : {true, false}) {
    FreePlayGame g;
    engine::Ref<engine::GameObject> host(&g.gm().gameObject());
    home ? g.gm().Home() : g.gm().Reset();
    EXPECT_EQ(g.h().SceneRequestNames().back(), home ? "MainMenu" : "RivexGamePlay");
    g.h().Step(2);
    EXPECT_EQ(g.h().activeSceneName(), home ? "MainMenu" : "RivexGamePlay");
    EXPECT_FALSE(host);
  }
}
