#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "kit/traffic/VehicleRecord.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTesting.h"
#include "game/state/AudioManager.h"
#include "kit/vehicles/CarController.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using freeplay_test::FreePlayGame;
using game::Game_Manager;

// Resume gives the game clock and the pause button back; a second pause works as the first.
TEST(PauseMenuByMeTest, ResumeRestoresTheGameAndPausesAgain) {
  FreePlayGame g;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(engine::uitest::ClickButton("btnPause")) << round;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_NE(g.h().Find("PauseMenu(Clone)"), nullptr);
    ASSERT_TRUE(engine::uitest::ClickButton("Resume"));
    g.h().Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(g.gm().btnPause->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(g.h().Find("PauseMenu(Clone)"), nullptr);
  }
  EXPECT_EQ(g.h().log().CountLevel(engine::LogLevel::Error), 0) << g.h().log().Dump();
}

// Restarting while driving takes the player out and silences the radio before the reload, which
// comes half a second of real time later.
TEST(PauseMenuByMeTest, RestartWhileDrivingLeavesTheCarAndSilencesTheRadioFirst) {
  FreePlayGame g;
  game::AudioManager* audio = game::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  game::DriveVehicle& drive = g.drive();
  // Settled in the seat (past the sitting clip's mark), radio on the second station.
  ASSERT_TRUE(g.h().StepUntil(
      [&] { return drive.m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.2f; }, 600));
  ASSERT_TRUE(engine::uitest::ClickButton("Radio"));
  g.h().Step();
  ASSERT_TRUE(audio->Find("CarSong2")->source->isPlaying());
  ASSERT_TRUE(engine::uitest::ClickButton("btnPause"));
  ASSERT_TRUE(engine::uitest::ClickButton("Restart"));
  EXPECT_FALSE(Game_Manager::driving);
  EXPECT_FALSE(audio->Find("CarSong2")->source->isPlaying());
  g.h().Step();
  EXPECT_EQ(drive.playerCarStatus, game::PlayerCarStatus::OutCar) << "climbing out before the reload";
  EXPECT_EQ(drive.m_AIVehicle->status, kit::VehicleStatus::EmptyOn);
  EXPECT_TRUE(g.Shown("loadingPanel"));
  const int requests = static_cast<int>(g.h().SceneRequests().size());
  g.h().Step(2);
  EXPECT_EQ(static_cast<int>(g.h().SceneRequests().size()), requests) << "waits for real time";
  EXPECT_EQ(g.Interstitials(), 1);
  g.h().StepSeconds(0.6);
  ASSERT_GT(static_cast<int>(g.h().SceneRequests().size()), requests);
  EXPECT_EQ(g.h().SceneRequestNames().back(), "RivexGamePlay");
  g.h().Step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Game_Manager::driving) << "a new stay starts behind the wheel";
}

}  // namespace
