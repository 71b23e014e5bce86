/*
 * Loads the scenes of modes 1 to 4 in turn inside one game fixture and inspects each after two
 * steps. The chosen mode and level go in through static constants; the level list and the car come
 * back out through the GameManager, and the car is then matched against the camera the traffic
 * system holds. A failed ASSERT ends the whole test, so the modes after it are not tried.
 */
#include <gtest/gtest.h>

#include "content/levels/LevelContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelHud.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/Constants.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/VehicleFollowCamera.h"
#include "kit/vehicles/WheeledVehicle.h"
#include "tests/support/GameFixture.h"

namespace {

// Each mode scene: every level a shell, only the played one built; the car driven by the player
// with the follow camera on it; the HUD, traffic system and music in place.
TEST(ModeScene, EachModeHoldsItsLevelsAsShellsAndHandsThePlayerTheCar) {
  // Indexed by mode - 1: mode 2 expects counts[1], which is 50 levels.
  const int counts[] = {100, 50, 100, 100};
  testing_support::GameFixtureOptions o;
  o.startScene = "-";
  testing_support::GameFixture game(o);
  for (int mode = 1; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    // Both choices must be set before LoadScene, which is given nothing but the scene's name.
    game::Constants::selectedMode = mode;
    game::Constants::selectedLevel = 3;
    ASSERT_TRUE(game.h().LoadScene(game::ModeScene(mode)));
    game.h().Step(2);
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(static_cast<int>(gm->Levels.size()), counts[mode - 1]);
    for (size_t i = 0; i < gm->Levels.size(); ++i) {
      auto* content = gm->Levels[i]->GetComponent<content::levels::LevelContent>();
      // Levels count from 1 and the list from 0, so selected level 3 is index 2.
      EXPECT_EQ(content->built(), i == 2) << i;
      EXPECT_EQ(gm->Levels[i]->transform().childCount() > 0, i == 2) << i;
    }
    engine::GameObject* car = gm->currentCar.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<kit::WheeledVehicle>()->driveMode(), kit::DriveMode::Player);
    EXPECT_EQ(car->GetComponent<kit::VehicleRecord>()->status, kit::VehicleStatus::Player);
    auto* traffic = kit::TrafficSystem::Instance();
    ASSERT_NE(traffic, nullptr);
    auto* follow = traffic->vehicleCameraAs<kit::VehicleFollowCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(follow->isActiveAndEnabled());
    EXPECT_EQ(follow->target.get(), &car->transform());
    EXPECT_NE(game::LevelHud::Instance(), nullptr);
    EXPECT_NE(game.h().Find("MusicHandler"), nullptr);
  }
}

}  // namespace
