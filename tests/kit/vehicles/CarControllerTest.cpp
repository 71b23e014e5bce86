/*
 * Drives whole cars through the physics scene and checks gears, brakes, steering, boost, damage
 * effects and the door trigger. Most tests let a car settle on its springs, choose a drive mode,
 * feed input and step game time before reading the controller back. Input arrives by one of three
 * ways: global key state in Player mode, a touch source in the same mode, or values handed over
 * directly in External mode. A key or an external input stays in force until it is changed, so the
 * order of the calls is part of each scenario.
 */
#include <gtest/gtest.h>

#include <memory>

#include "VehicleTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleBuilders.h"

using namespace vehicles_test;
using kit::CarController;
using kit::DriveMode;

namespace {

// Builds a car slightly above the ground and lets it drop and come to rest, so later readings are
// not disturbed by the landing. The car is left in the mode it was built with, so a test that
// wants to drive must set one. The scene object is handed back through root only when a caller
// asks for it.
CarController* SettledCar(Harness& h, GameObject** root = nullptr) {
  kit::CarBuild build;
  build.position = glm::vec3(0, 1.0f, 0);
  GameObject* go = kit::MakeCar(build);
  if (root) *root = go;
  h.Step(30);  // onto its springs
  return go->GetComponent<CarController>();
}

// One continuous drive: each phase starts from the speed and gear the previous one left, so the
// phases can't be reordered.
TEST_F(VehicleTest, CarAcceleratesThroughTheGearsBrakesAndHoldsOnTheHandBrake) {
  GameObject* root = nullptr;
  CarController* car = SettledCar(h, &root);
  car->SetDriveMode(DriveMode::Player);
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_LT(car->speed(), 1.0f);
  EXPECT_TRUE(car->neutral());

  Input::SetKey(Key::W, true);
  // Kept short so that the car has pulled away but is still in first gear when the revs are read.
  h.Step(25);
  EXPECT_FALSE(car->neutral());
  EXPECT_EQ(car->currentGear(), 1);
  const float revsInFirst = car->engineRevs();
  EXPECT_GT(revsInFirst, car->gearbox.settings().idleRevs);
  h.StepGameSeconds(3);
  EXPECT_GT(car->speed(), 10.0f);
  h.StepGameSeconds(5);
  const float fast = car->speed();
  EXPECT_GT(fast, 50.0f);
  EXPECT_GE(car->currentGear(), 2);
  EXPECT_GT(car->forwardSpeed(), 0.0f) << "W drives along the nose";
  EXPECT_GT(root->transform().position().z, 20.0f);
  EXPECT_GT(root->transform().up().y, 0.98f);

  // Throttle back while rolling forward brakes instead of engaging reverse.
  Input::SetKey(Key::W, false);
  // W has to be up before S counts as a request to slow down. One second is enough to lose speed
  // but not to stop, after which the automatic box could take reverse.
  Input::SetKey(Key::S, true);
  h.StepGameSeconds(1);
  EXPECT_LT(car->speed(), fast - 20);
  EXPECT_NE(car->currentGear(), kit::Gearbox::kReverse);
  Input::SetKey(Key::S, false);

  // The hand brake alone brings it to rest and keeps it there.
  Input::SetKey(Key::Space, true);
  h.StepGameSeconds(6);
  EXPECT_TRUE(car->handBrake());
  EXPECT_LT(car->speed(), 0.5f);
  // Being slow is not the same as being held, so the position is compared again a second later: a
  // creeping car would drift more than 0.05.
  const float z = root->transform().position().z;
  h.StepGameSeconds(1);
  EXPECT_NEAR(root->transform().position().z, z, 0.05f);
}

// A negative throttle means reverse here only because the car stands still; while rolling forward
// the same input brakes.
TEST_F(VehicleTest, AutomaticBoxReversesFromStandstillAndSteersBothWays) {
  CarController* car = SettledCar(h);
  car->SetDriveMode(DriveMode::External);
  car->SetExternalInput({.throttle = -1});
  h.StepGameSeconds(2);
  EXPECT_EQ(car->currentGear(), kit::Gearbox::kReverse);
  EXPECT_LT(car->forwardSpeed(), -5.0f);
  EXPECT_GT(car->speed(), 5.0f) << "speed reads positive either way";

  // Steering right turns the nose towards +X when going forwards.
  struct Case {
    float steer;
    float sign;
  };
  for (const Case c : {Case{1, 1}, Case{-1, -1}}) {
    GameObject* root = nullptr;
    kit::CarBuild build;
    // The first car stays at x = 0 and goes on reversing. The right-turning car starts at 40 and
    // the left-turning one at -40, so both steer away from it and from each other.
    build.position = glm::vec3(c.sign * 40, 1.0f, 0);
    root = kit::MakeCar(build);
    auto* turning = root->GetComponent<CarController>();
    turning->SetDriveMode(DriveMode::External);
    h.Step(30);
    turning->SetExternalInput({.throttle = 0.6f, .steer = c.steer});
    h.StepGameSeconds(2);
    // forward().x is 0 while the car points along +Z, and 0.3 is a turn of about 17 degrees.
    // Multiplying by the sign lets one check serve both directions.
    EXPECT_GT(c.sign * root->transform().forward().x, 0.3f) << "steer " << c.steer;
    EXPECT_GT(root->transform().up().y, 0.95f);
  }
}

TEST_F(VehicleTest, ManualBoxDrivesOnlyInGearAndBacksUpInReverse) {
  GameObject* root = nullptr;
  CarController* car = SettledCar(h, &root);
  // A manual box begins in neutral and stays there until a gear is chosen, which is why full
  // throttle only raises the revs at first.
  car->gearbox.SetMode(kit::GearMode::Manual);
  car->SetDriveMode(DriveMode::Player);
  Input::SetKey(Key::W, true);
  h.StepGameSeconds(1);
  EXPECT_TRUE(car->neutral());
  EXPECT_LT(car->speed(), 0.5f) << "neutral passes nothing to the wheels";
  EXPECT_GT(car->engineRevs(), 0.9f * car->gearbox.settings().maxRevs) << "free revving";

  // The gear keys are read per frame: one press, one change.
  Input::SetKey(Key::E, true);
  // The key must be down during a stepped frame to be noticed, and is released before the long run
  // that follows.
  h.Step(1);
  Input::SetKey(Key::E, false);
  h.StepGameSeconds(2);
  EXPECT_FALSE(car->neutral());
  EXPECT_EQ(car->currentGear(), 1);
  EXPECT_GT(car->forwardSpeed(), 10.0f);

  Input::SetKey(Key::W, false);
  Input::SetKey(Key::Space, true);
  // Brings the car to rest first, so that the negative speed checked at the end comes from reverse
  // gear alone.
  h.StepGameSeconds(4);
  Input::SetKey(Key::Space, false);
  // First, neutral, reverse.
  car->GearDown();
  EXPECT_TRUE(car->neutral());
  car->GearDown();
  EXPECT_EQ(car->currentGear(), kit::Gearbox::kReverse);
  // In a manual box the gear sets the direction and the throttle only the force, so the forward
  // key drives the car backwards here.
  Input::SetKey(Key::W, true);
  h.StepGameSeconds(2);
  EXPECT_LT(car->forwardSpeed(), -5.0f);
}

// Reads the same values a game's on-screen buttons would hold.
struct Buttons : kit::TouchDriveSource {
  // rev is negative when pressed: -0.5 is half reverse. All zeros stand for untouched controls.
  float fwd = 0, rev = 0, steer = 0;
  bool brake = false, boost = false;
  float forward() const override { return fwd; }
  float back() const override { return rev; }
  float steering() const override { return steer; }
  bool handBrake() const override { return brake; }
  bool shift() const override { return boost; }
};

// Runs the same three seconds twice, first with keys and then with touch, each in a fresh engine
// with its own ground and car. With equal starting conditions, a difference beyond 0.001 can only
// come from how the input is read.
TEST(CarInputTest, KeysAndTouchDriveTheSameControllerToTheSameSpeed) {
  struct Run {
    bool touch;
    float speed = 0;
    float x = 0;
  };
  Run runs[] = {{false}, {true}};
  for (Run& run : runs) {
    Harness h{StepFrames()};
    PhysicsWorld::Install(h.engine());
    Ground();
    kit::CarBuild build;
    build.position = glm::vec3(0, 1, 0);
    GameObject* root = kit::MakeCar(build);
    auto* car = root->GetComponent<CarController>();
    car->SetDriveMode(DriveMode::Player);
    // The test keeps its own shared pointer, so it can change the values after the car has been
    // given the source.
    auto buttons = std::make_shared<Buttons>();
    if (run.touch) car->input.SetTouch(buttons);
    h.Step(30);
    if (run.touch) {
      buttons->fwd = 1;
      buttons->steer = 1;
      buttons->boost = true;
    } else {
      Input::SetKey(Key::W, true);
      Input::SetKey(Key::D, true);
      Input::SetKey(Key::LeftShift, true);
    }
    h.StepGameSeconds(3);
    run.speed = car->speed();
    run.x = root->transform().position().x;
    EXPECT_LT(car->shiftPower(), 100.0f) << "boost drained";
    // Key state is global rather than part of the car, so it is cleared here and the touch run
    // starts with no key held.
    for (Key k : {Key::W, Key::D, Key::LeftShift}) Input::SetKey(k, false);
  }
  EXPECT_GT(runs[0].speed, 10.0f);
  EXPECT_NEAR(runs[0].speed, runs[1].speed, 1e-3f);
  EXPECT_NEAR(runs[0].x, runs[1].x, 1e-3f);
}

TEST(CarInputTest, TouchThrottleTakesTheAcceleratorFirstThenTheReverseButton) {
  struct Case {
    float fwd, rev, throttle;
  };
  // In the first row both controls are pressed and 0.7 wins over -1. The last row shows the clamp:
  // 2 comes out as 1.
  for (const Case c : {Case{0.7f, -1, 0.7f}, Case{0, -0.5f, -0.5f}, Case{0, 0, 0}, Case{2, 0, 1}}) {
    Buttons b;
    b.fwd = c.fwd;
    b.rev = c.rev;
    EXPECT_FLOAT_EQ(kit::ReadDriveTouch(b).throttle, c.throttle) << c.fwd << " " << c.rev;
  }
}

// No drive mode is set, so the car remains parked and W must not reach the wheels.
TEST_F(VehicleTest, ParkedCarIgnoresTheKeysAndStaysPut) {
  GameObject* root = nullptr;
  CarController* car = SettledCar(h, &root);
  const glm::vec3 start = root->transform().position();
  Input::SetKey(Key::W, true);
  h.StepGameSeconds(2);
  EXPECT_EQ(car->driveMode(), DriveMode::Parked);
  EXPECT_LT(glm::length(root->transform().position() - start), 0.05f);
}

// With a drain of 25 and a refill of 8 per second, two seconds take 100 down to 50, ten more would
// take 250 and are cut off at 0, and two seconds of release bring back 16.
TEST_F(VehicleTest, BoostDrainsWhileHeldAndRefillsAfterwards) {
  CarController* car = SettledCar(h);
  car->SetDriveMode(DriveMode::External);
  car->SetExternalInput({.throttle = 1, .shift = true});
  h.StepGameSeconds(2);
  const float drained = car->shiftPower();
  EXPECT_NEAR(drained, 100 - 2 * car->settings.boostDrainPerSecond, 2.0f);
  h.StepGameSeconds(10);
  EXPECT_FLOAT_EQ(car->shiftPower(), 0.0f) << "empty, never below";
  car->SetExternalInput({.throttle = 1});
  h.StepGameSeconds(2);
  EXPECT_NEAR(car->shiftPower(), 2 * car->settings.boostRefillPerSecond, 1.0f);
}

TEST_F(VehicleTest, HealthSwitchesSmokeThenFireAndDoorsPlayTheirSounds) {
  GameObject* root = nullptr;
  CarController* car = SettledCar(h, &root);
  auto* record = root->GetComponent<kit::CarComponents>();
  ASSERT_TRUE(record->fire && record->smoke);
  struct Case {
    float health;
    bool smoke, fire;
  };
  // Smoke starts below 50, not at it, and is still on when fire joins in at 19.5. The last row
  // goes back up to 80 to show that both effects are switched off again, not just on.
  for (const Case c : {Case{100, false, false}, Case{50, false, false}, Case{49, true, false},
                       Case{19.5f, true, true}, Case{80, false, false}}) {
    car->ReportHealth(c.health);
    EXPECT_EQ(record->smoke->activeInHierarchy(), c.smoke) << c.health;
    EXPECT_EQ(record->fire->activeInHierarchy(), c.fire) << c.health;
  }
  // Fire can also be lit directly, here while the last reported health is a harmless 80.
  car->SetFire(true);
  EXPECT_TRUE(record->fire->activeInHierarchy());

  EXPECT_FALSE(car->openDoorSound->isPlaying());
  car->PlayOpenDoor();
  EXPECT_TRUE(car->openDoorSound->isPlaying());
  EXPECT_FALSE(car->closeDoorSound->isPlaying());
  car->PlayCloseDoor();
  EXPECT_TRUE(car->closeDoorSound->isPlaying());
}

TEST_F(VehicleTest, PlayerAtTheHandleTriggerFindsTheCarRecordOnItsRoot) {
  GameObject* car = nullptr;
  SettledCar(h, &car);
  // The trigger sits somewhere below the car's root, so the listener climbs to the root, where the
  // car record is found.
  struct Listener : Behaviour {
    GameObject* seenRoot = nullptr;
    void OnTriggerEnter(Collider& other) override {
      if (other.CompareTag("HandleTrigger")) seenRoot = &other.transform().root()->gameObject();
    }
  };
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  player->transform().SetPosition(glm::vec3(-4, 1, 0));
  player->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f, 1.8f, 0.5f));
  auto* body = player->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  auto* listener = player->AddComponent<Listener>();
  // Walks the player towards the car at 0.05 a step, at most 60 steps from x = -4 to -1, and stops
  // at the first contact. Moving the kinematic body, not the transform, takes it through the
  // physics step.
  for (int i = 0; i < 60 && !listener->seenRoot; ++i) {
    body->MovePosition(body->position() + glm::vec3(0.05f, 0, 0));
    h.Step(1);
  }
  ASSERT_EQ(listener->seenRoot, car);
  auto* record = car->GetComponent<kit::CarComponents>();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->sitPoint && record->door && record->handleTrigger);
  EXPECT_EQ(record->camera.cameraViews.size(), 2u);
}

}  // namespace
