#include <gtest/gtest.h>

#include <array>

#include "engine/core/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ControlBindings.h"
#include "engine/ui/UiTesting.h"
#include "kit/flight/HelicopterController.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/CarController.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using freeplay_test::FreePlayGame;
using game::Game_Manager;

// Getting out of a moving car costs 20 health above 10 km/h and nothing below; once the player
// stands outside the car is parked and its record says it was left running.
TEST(LeavingAndFlyingTest, LeavingAFastCarHurts) {
  struct Case {
    double throttleSeconds;
    bool fast;
  };
  for (const Case& c : std::array<Case, 2>{{{0, false}, {3, true}}}) {
    FreePlayGame g;
    auto* car = g.h().Find("PlayerCar")->GetComponent<kit::CarController>();
    engine::Input::SetKey(engine::Key::W, true);
    g.h().StepSeconds(c.throttleSeconds);
    engine::Input::SetKey(engine::Key::W, false);
    ASSERT_EQ(car->speed() > 10, c.fast) << car->speed();
    ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    EXPECT_FLOAT_EQ(g.health().currentHealth(), c.fast ? 80 : 100);
    ASSERT_TRUE(g.StepUntilOnFoot());
    g.h().Step(2);
    EXPECT_TRUE(g.player().activeSelf());
    EXPECT_EQ(car->driveMode(), kit::DriveMode::Parked);
    EXPECT_EQ(car->GetComponent<kit::VehicleRecord>()->status, kit::VehicleStatus::EmptyOn);
    EXPECT_TRUE(g.Shown("PlayerControls"));
    EXPECT_FALSE(g.Shown("VehicleControls"));
  }
}

// Out of the car, back in with the get-in button beside it: an interstitial on the second press
// of a scene only, and the car is the player's again.
TEST(LeavingAndFlyingTest, EverySecondGetInShowsAnInterstitial) {
  FreePlayGame g;
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  ASSERT_TRUE(g.StepUntilOnFoot());
  std::array<int, 3> seen{};
  for (int& n : seen) {
    g.h().Step(2);
    ASSERT_TRUE(g.Shown("GetInVehicl")) << "press " << &n - seen.data();
    g.gm().drivingTimer = 0;
    ASSERT_TRUE(engine::uitest::ClickButton("GetInVehicl"));
    n = g.Interstitials();
    ASSERT_TRUE(g.StepUntilSeated());
    g.h().Step();
    EXPECT_EQ(g.h().Find("PlayerCar")->GetComponent<kit::CarController>()->driveMode(),
              kit::DriveMode::Player);
    Game_Manager::driving = false;  // asked out again without the button, so the next press counts
    ASSERT_TRUE(g.StepUntilOnFoot());
  }
  EXPECT_EQ(seen, (std::array<int, 3>{0, 1, 1}));
}

// Into the helicopter behind a black screen, and out 0.7 below and 1.9 behind its marker after
// two seconds of black.
TEST(LeavingAndFlyingTest, TheHelicopterFadesInAndPutsThePlayerOutBelowItsMarker) {
  FreePlayGame g;
  ASSERT_NE(engine::GameObject::FindWithTag("Helicopter"), nullptr) << "the pad";
  auto* heli = engine::GameObject::FindObjectOfType<kit::HelicopterController>();
  ASSERT_NE(heli, nullptr);
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  ASSERT_TRUE(g.StepUntilOnFoot());
  g.gm().GettingInHelicopter();
  EXPECT_TRUE(g.Shown("FadingPanel"));
  EXPECT_GE(heli->mainRotor->rotorSpeed, 250);
  g.h().StepSeconds(1.9);
  EXPECT_FALSE(g.Shown("GettingOutHelicopter"));
  g.h().StepSeconds(1.2);
  EXPECT_FALSE(g.Shown("FadingPanel"));
  EXPECT_TRUE(g.Shown("GettingOutHelicopter"));
  EXPECT_FALSE(g.player().activeSelf());
  EXPECT_TRUE(heli->flown);

  ASSERT_TRUE(engine::uitest::ClickButton("GettingOutHelicopter"));
  EXPECT_TRUE(g.gm().Parachutebool);
  EXPECT_FLOAT_EQ(heli->engineForce, 1);
  const glm::vec3 before = g.player().transform().position();
  g.h().StepSeconds(1.9);
  EXPECT_EQ(g.player().transform().position(), before);
  EXPECT_TRUE(g.Shown("FadingPanel"));
  ASSERT_TRUE(g.h().StepUntil([&] { return !g.Shown("FadingPanel"); }, 30));
  const glm::vec3 expected = heli->positionMarker->position() + glm::vec3(0, -0.7f, -1.9f);
  EXPECT_LT(glm::length(g.player().transform().position() - expected), 1e-4f);
  EXPECT_TRUE(g.player().activeSelf());
  EXPECT_FALSE(heli->flown);
  EXPECT_FALSE(heli->cameraRig->activeSelf());
}

// The jetpack blocks getting in; closing it with nothing equipped leaves the first control hidden.
// Seated in the helicopter, the panel's UP button and the lift key both take it off the pad.
TEST(LeavingAndFlyingTest, TheHelicopterLiftsOffWithItsPanelOrTheKey) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key" : "panel");
    FreePlayGame g;
    auto* heli = engine::GameObject::FindObjectOfType<kit::HelicopterController>();
    ASSERT_NE(heli, nullptr);
    ASSERT_TRUE(engine::uitest::ClickButton("SetSwitchValueOnce1")) << "the first drive's steering choice";
    ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    ASSERT_TRUE(g.StepUntilOnFoot());
    g.gm().GettingInHelicopter();
    g.h().StepSeconds(3.2);
    ASSERT_TRUE(heli->flown);
    ASSERT_TRUE(g.Shown("HelicopterControls"));
    // Nothing of the on-foot panel lies over the flight buttons.
    EXPECT_FALSE(g.Shown("PlayerControls"));
    for (const char* name : {"HeliFlyUp", "HeliFlyDown", "HeliTurnLeft", "HeliTurnRight", "HeliFlyForward",
                             "HeliFlyBack", "HeliFlyLeft", "HeliFlyRight", "GettingOutHelicopter"}) {
      const engine::uitest::PointerTarget b = engine::uitest::FindInteractable(name);
      ASSERT_TRUE(b) << name << ": " << b.error;
      EXPECT_EQ(b.coveredBy, nullptr) << name << " is covered by " << b.coveredBy->name();
    }
    const float ground = heli->transform().position().y;
    engine::uitest::PointerTarget up;
    if (byKey) {
      engine::Input::SetKey(engine::ControlBindings::FirstKey(engine::Action::FlyUp), true);
    } else {
      up = engine::uitest::FindInteractable("HeliFlyUp");
      ASSERT_TRUE(up) << up.error;
      ASSERT_EQ(up.coveredBy, nullptr);
      engine::uitest::PointerDown(up.centre);
    }
    g.h().StepSeconds(4);
    if (byKey) {
      engine::Input::SetKey(engine::ControlBindings::FirstKey(engine::Action::FlyUp), false);
    } else {
      engine::uitest::PointerUp(up.centre);
    }
    EXPECT_GT(heli->transform().position().y, ground + 3)
        << "off the pad; engine " << heli->engineForce << " rotor " << heli->mainRotor->rotorSpeed
        << " kinematic " << heli->GetComponent<engine::Rigidbody>()->isKinematic();
  }
}

TEST(LeavingAndFlyingTest, TheJetpackBlocksEntryAndClosesBackOnFoot) {
  FreePlayGame g;
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  ASSERT_TRUE(g.StepUntilOnFoot());
  g.h().Step(2);
  ASSERT_TRUE(g.Shown("GetInVehicl"));
  g.gm().JetPack();
  g.h().Step(3);
  EXPECT_TRUE(g.gm().bjetpack);
  EXPECT_FALSE(g.Shown("GetInVehicl"));
  EXPECT_TRUE(g.Shown("JetPackClose"));
  g.gm().PlayerControl[0]->SetActive(false);
  g.gm().PlayerControl[1]->SetActive(false);
  ASSERT_TRUE(engine::uitest::ClickButton("JetPackClose"));
  EXPECT_FALSE(g.gm().bjetpack);
  EXPECT_FALSE(g.Shown("JetPackClose"));
  // The player carries a pistol, so every on-foot control comes back.
  EXPECT_TRUE(g.gm().PlayerControl[0]->activeSelf());
  EXPECT_TRUE(g.gm().PlayerControl[1]->activeSelf());
}

// Dead at zero health: the player falls, the screen goes black, and they stand up again on a
// sidewalk of the start street with full health.
TEST(LeavingAndFlyingTest, ADeadPlayerComesBackOnTheSidewalk) {
  FreePlayGame g;
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  ASSERT_TRUE(g.StepUntilOnFoot());
  g.health().TakeDamage(500);
  g.h().StepSeconds(3.5);
  EXPECT_TRUE(g.Shown("FadingPanel"));
  EXPECT_TRUE(g.health().isDead());
  g.h().StepSeconds(1.5);
  EXPECT_FALSE(g.Shown("FadingPanel"));
  EXPECT_FALSE(g.health().isDead());
  EXPECT_FLOAT_EQ(g.health().currentHealth(), 100);
  float nearest = 1e9f;
  for (const glm::vec3& spawn : g.gm().playerSwpawn)
    nearest = std::min(nearest, glm::length(spawn - g.player().transform().position()));
  EXPECT_LT(nearest, 0.5f);
}

}  // namespace
