/*
 * Plays one continuous on-foot session in the demo scene: leave the car, aim, fire, die, revive
 * and get back in. Each stage starts from the state the previous one left, so the order of the
 * steps matters and an early failure can upset the later checks. Long animations are awaited with
 * StepUntil and a frame limit, short effects with fixed times. The traffic system's two cameras
 * and the car's drive mode show who is in control.
 */
#include <gtest/gtest.h>

#include "content/effects/ShotEffects.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/player/DriveVehicle.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/CharacterDeath.h"
#include "kit/character/Crosshair.h"
#include "kit/character/Health.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/vehicles/CarController.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Input;
using engine::Key;

// The key is down for exactly one frame and up for the next, so two taps in a row are two separate
// presses and not one long hold.
void Tap(engine::Harness& h, Key key) {
  Input::SetKey(key, true);
  h.Step();
  Input::SetKey(key, false);
  h.Step();
}

// Free play on foot: out of the car with F, aim shows the crosshair and a shot is dressed with its
// effects; killed, the player falls down and the keys stop working; F by the car gets back in.
TEST(DemoOnFootTest, StepOutAimShootDieAndGetBackIn) {
  testing_support::GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  testing_support::GameFixture game(options);
  engine::Harness& h = game.h();
  h.Step();
  kit::TrafficSystem* traffic = kit::TrafficSystem::Instance();
  ASSERT_NE(traffic, nullptr);
  // Looked up with inactive objects included, so the test does not depend on whether the seated
  // player is active.
  engine::GameObject* player = engine::GameObject::FindIncludingInactive("Player");
  ASSERT_NE(player, nullptr);
  auto* car = h.Find("PlayerCar")->GetComponent<kit::CarController>();
  game::DriveVehicle* drive = game::DriveVehicle::Instance();
  ASSERT_NE(drive, nullptr);
  EXPECT_TRUE(drive->gettingOnCar) << "starts in the car";
  EXPECT_NE(player->transform().parent(), nullptr) << "on its seat";

  Tap(h, Key::F);
  // Out through the door: the clips take a few seconds.
  ASSERT_TRUE(h.StepUntil([&] { return !drive->gettingOnCar; }, 1200));
  h.Step(2);
  ASSERT_TRUE(player->activeSelf());
  EXPECT_EQ(player->transform().parent(), nullptr);
  EXPECT_EQ(car->driveMode(), kit::DriveMode::Parked);
  EXPECT_TRUE(traffic->playerCamera()->activeSelf());
  EXPECT_FALSE(traffic->vehicleCamera()->activeSelf());
  h.StepSeconds(1);  // onto the pavement
  EXPECT_LT(glm::length(player->transform().position() - car->transform().position()), 4.0f);

  auto* crosshair = engine::GameObject::FindObjectOfType<kit::Crosshair>();
  ASSERT_NE(crosshair, nullptr);
  // Button 1 aims and stays down through the shot; button 0 fires. The crosshair must go away
  // again after button 1 is let go.
  Input::SetMouseButton(1, true);
  h.StepSeconds(0.5);
  EXPECT_TRUE(crosshair->shown());
  Input::SetMouseButton(0, true);
  // The trigger is held for a single frame, so one shot is expected: one set of effects and 11
  // rounds left in the clip.
  h.Step();
  Input::SetMouseButton(0, false);
  h.Step();
  Input::SetMouseButton(1, false);
  EXPECT_EQ(player->GetComponent<content::ShotEffects>()->shotsDressed(), 1);
  EXPECT_NE(h.Find("Tracer"), nullptr);
  EXPECT_EQ(player->GetComponent<kit::AmmoManager>()->state(0)->clip, 11);
  h.StepSeconds(0.5);
  EXPECT_FALSE(crosshair->shown());

  // Declared before the subscription, so it is destroyed after it and the listener never writes to
  // a dead counter.
  int deaths = 0;
  engine::Subscription s = player->GetComponent<kit::CharacterDeath>()->onDead.AddScopedListener(
      [&](const kit::DamageInfo&) { ++deaths; });
  player->GetComponent<kit::Health>()->TakeDamage(500);
  // Taken after the fatal hit, so what is measured is how far W can still move the body in 1.5
  // seconds.
  const glm::vec3 at = player->transform().position();
  Input::SetKey(Key::W, true);
  h.StepSeconds(1.5);
  Input::SetKey(Key::W, false);
  EXPECT_EQ(deaths, 1);
  EXPECT_LT(glm::length(player->transform().position() - at), 0.1f);
  auto* animator = player->GetComponentInChildren<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fall Down"))
      << animator->GetCurrentAnimatorStateInfo(0).name;

  // Has to come before the next F, since the dead player did not answer the keys.
  player->GetComponent<kit::CharacterDeath>()->Revive();
  h.Step(3);
  Tap(h, Key::F);
  EXPECT_TRUE(drive->gettingOnCar) << "on the way back in";
  // gettingOnCar is already true when boarding begins, so it cannot tell that the player is
  // seated; the Sit status can.
  ASSERT_TRUE(h.StepUntil([&] { return drive->playerCarStatus == game::PlayerCarStatus::Sit; }, 1800));
  h.Step(2);
  EXPECT_EQ(car->driveMode(), kit::DriveMode::Player);
  EXPECT_TRUE(traffic->vehicleCamera()->activeSelf());
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

}  // namespace
