/*
 * Plays a real level to check two things the HUD does with the level car: resetting it and showing
 * its speed. Both tests load a mode scene through StartLevel, take the car from
 * Manager().currentCar, and move it with PutCar or by setting its velocity. The manager's reset
 * point is the state that links the steps: driving into a gate moves it, and a reset brings the
 * car back to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/hud/GameUI.h"
#include "game/hud/HudMenuListener.h"
#include "game/level/LevelHud.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/WheeledVehicle.h"
#include "tests/game/level/LevelTestSupport.h"

using level_test::Level;
using level_test::Manager;
using level_test::PutCar;
using testing_support::GameFixture;

namespace {

// The HUD's reset, in a real level: before any gate the car goes back to the spawn, after a gate to
// that gate; either way at rest, and the level's own calls land on the same reset.
TEST(LevelHud, ResetPutsTheCarOnTheLastCheckpointOrTheSpawnAtRest) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 1, 60);
  game::HudMenuListener* hud = game::HudMenuListener::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(game::LevelHud::Instance()->listener.get(), hud) << "one HUD behind the level's calls";
  EXPECT_EQ(game::LevelHud::Instance()->btnPause.get(), hud->btnPause.get()) << "one pause button";
  // Copied before the loop, because passing a gate overwrites the manager's reset point.
  const glm::vec3 spawn = Manager().resetPoint.position;
  const auto& gate = Level().plan.checkpoints.at(0);
  engine::GameObject* car = Manager().currentCar.get();
  auto* body = car->GetComponent<engine::Rigidbody>();

  struct Case {
    bool throughGate;
    bool fromLevel;
  };
  // All cases share one running level and a passed gate moves the reset point for good, so the
  // spawn case has to come first.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.throughGate) + std::to_string(c.fromLevel));
    if (c.throughGate) {
      PutCar(gate.position, gate.yawDegrees);
      game.h().Step(4);
    }
    const glm::vec3 expected = c.throughGate ? gate.position : spawn;
    PutCar(expected + glm::vec3(60, 0, 40));
    // Set after PutCar, which zeroes the linear velocity; without both speeds here the checks for
    // rest would prove nothing.
    body->SetVelocity({0, 0, 20});
    body->SetAngularVelocity({0, 2, 0});
    if (c.fromLevel) {
      game::LevelHud::Instance()->ResetCar();
    } else {
      hud->ResetCar();
    }
    // No step runs in between, so the reset has to move and stop the car within the call itself.
    EXPECT_LT(glm::distance(car->transform().position(), Manager().resetPoint.position), 0.01f);
    EXPECT_LT(glm::distance(Manager().resetPoint.position, expected), 0.01f);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f) << "a reset car stops";
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-3f);
  }
  EXPECT_FALSE(game.log().Has("HudMenuListener.ResetCar: no level car or reset point"));
}

// The dashboard is the level car's: once it moves, the speed shown is the car's own.
TEST(LevelHud, DashboardReadsTheLevelCar) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 2, 1);
  game::GameUI* ui = game::GameUI::Instance();
  ASSERT_NE(ui, nullptr);
  engine::GameObject* car = Manager().currentCar.get();
  auto* body = car->GetComponent<engine::Rigidbody>();
  body->SetVelocity(car->transform().forward() * 15.0f);
  game.h().Step(3);
  ASSERT_TRUE(ui->panels.tachometer && ui->panels.tachometer->activeInHierarchy());
  ASSERT_TRUE(ui->vehicleUI.speedText);
  auto* drive = car->GetComponent<kit::WheeledVehicle>();
  const auto* record = car->GetComponent<kit::VehicleRecord>();
  const float speed = record ? record->speed : drive->speed();
  // Guards the text check below, which a standing car showing 0 would also pass.
  EXPECT_GT(speed, 10.0f);
  // The cast drops the fraction, so 14.9 has to read as 14.
  EXPECT_EQ(ui->vehicleUI.speedText->text, std::to_string(static_cast<int>(speed)));
}

}  // namespace
