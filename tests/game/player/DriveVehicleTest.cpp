#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTesting.h"
#include "game/state/AudioManager.h"
#include "kit/character/CharacterInput.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/BikeComponents.h"
#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using freeplay_test::FreePlayGame;
using game::DriveVehicle;
using game::Game_Manager;
using game::PlayerBikeStatus;
using game::PlayerCarStatus;

float StateTime(DriveVehicle& d) { return d.m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

// Stands the player in the handle trigger of `vehicle`.
void StandAtDoor(FreePlayGame& g, engine::GameObject& vehicle) {
  const auto* record = vehicle.GetComponent<kit::VehicleComponents>();
  ASSERT_NE(record, nullptr) << vehicle.name();
  g.player().transform().SetPosition(record->handleTrigger->position() - glm::vec3(0, 0.8f, 0));
  g.h().Step(3);
}

void StandAway(FreePlayGame& g) {
  g.player().transform().SetPosition(g.player().transform().position() + glm::vec3(0, 0, -40));
  g.h().Step(3);
}

engine::GameObject* FirstBike() {
  auto* bike = engine::GameObject::FindObjectOfType<kit::BikeController>();
  return bike ? &bike->gameObject() : nullptr;
}

// A drivable car standing parked (the city's car parks also hold shells nobody drives).
engine::GameObject* ParkedCar() {
  for (auto* car : engine::GameObject::FindObjectsOfType<kit::CarController>()) {
    const auto* record = car->GetComponent<kit::VehicleRecord>();
    if (record && record->status == kit::VehicleStatus::EmptyOff) return &car->gameObject();
  }
  return nullptr;
}

// A camera that shows the street: the vehicle follow camera's view or the on-foot camera.
bool WorldInView() {
  auto* traffic = kit::TrafficSystem::Instance();
  auto on = [](engine::GameObject* rig) {
    const auto* view = rig ? rig->GetComponent<engine::Camera>() : nullptr;
    return rig && rig->activeInHierarchy() && (!view || view->enabled());
  };
  return traffic && (on(traffic->vehicleCamera()) || on(traffic->playerCamera()));
}

// Steps until `done`, failing the first frame on which no camera shows the street.
bool StepInView(FreePlayGame& g, const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (!WorldInView()) {
      ADD_FAILURE() << "no view of the street at " << engine::Time::time();
      return false;
    }
    if (done()) return true;
    g.h().Step();
  }
  return false;
}

// The name of the one radio song playing, "" for silence.
std::string Playing() {
  std::string on;
  for (const char* name : {"CarDefaultSong", "CarSong2", "CarSong3", "CarSong4", "CarSong5"}) {
    if (game::AudioManager::Instance()->Find(name)->source->isPlaying()) on += name;
  }
  return on;
}

// The default song starts with the seat; seven presses walk the stations and round again.
TEST(DriveVehicleTest, SevenRadioPressesCycleTheSongs) {
  FreePlayGame g;
  ASSERT_NE(game::AudioManager::Instance(), nullptr);
  g.h().Step();
  EXPECT_EQ(Playing(), "CarDefaultSong");
  const std::array<std::string, 7> expected = {"CarSong2", "CarSong3",       "CarSong4", "CarSong5",
                                               "",         "CarDefaultSong", "CarSong2"};
  for (const std::string& song : expected) {
    ASSERT_TRUE(engine::uitest::ClickButton("Radio"));
    g.h().Step();
    EXPECT_EQ(Playing(), song);
  }
}

// Every parked car's driver door and every bike's side shows the get-in button while the player
// stands there, and hides it when they walk off; with the jetpack on it stays hidden and an
// entry request starts nothing.
TEST(DriveVehicleTest, DoorTriggersShowTheGetInButtonUnlessTheJetpackIsOn) {
  FreePlayGame g;
  ASSERT_TRUE(g.LeaveStartCar());
  std::vector<engine::GameObject*> vehicles;
  for (auto* car : engine::GameObject::FindObjectsOfType<kit::CarController>()) {
    const auto* record = car->GetComponent<kit::VehicleRecord>();
    if (record && record->status != kit::VehicleStatus::AI) vehicles.push_back(&car->gameObject());
  }
  int cars = static_cast<int>(vehicles.size());
  for (auto* bike : engine::GameObject::FindObjectsOfType<kit::BikeController>())
    vehicles.push_back(&bike->gameObject());
  EXPECT_GE(cars, 6) << "the start car, the kerbside ones and the bay ones";
  EXPECT_GE(static_cast<int>(vehicles.size()) - cars, 2) << "bikes";
  for (engine::GameObject* v : vehicles) {
    StandAtDoor(g, *v);
    EXPECT_TRUE(g.Shown("GetInVehicl"))
        << v->name() << " at " << v->transform().position().x << "," << v->transform().position().z;
    StandAway(g);
    EXPECT_FALSE(g.Shown("GetInVehicl")) << v->name();
  }

  g.gm().JetPack();
  Game_Manager::driving = true;
  StandAtDoor(g, *FirstBike());
  EXPECT_FALSE(g.Shown("GetInVehicl"));
  EXPECT_TRUE(g.OnFoot());
}

// A root carrying both a car's and a bike's record is ridden as a bike.
TEST(DriveVehicleTest, ARootWithCarAndBikeRecordsIsABike) {
  FreePlayGame g;
  ASSERT_TRUE(g.LeaveStartCar());
  engine::GameObject* car = ParkedCar();
  ASSERT_NE(car, nullptr);
  const auto* carRecord = car->GetComponent<kit::CarComponents>();
  auto* both = car->AddComponent<kit::BikeComponents>();
  both->handleTrigger = carRecord->handleTrigger;
  both->sitPoint = carRecord->sitPoint;
  g.gm().drivingTimer = 0;
  StandAtDoor(g, *car);
  ASSERT_TRUE(engine::uitest::ClickButton("GetInVehicl"));
  g.h().Step(2);
  EXPECT_TRUE(g.drive().gettingOnBike);
  EXPECT_FALSE(g.drive().gettingOnCar);
  EXPECT_EQ(g.drive().bikeComponents.get(), both);
  ASSERT_TRUE(g.StepUntilSeated());
  g.h().Step();
  EXPECT_EQ(g.drive().playerBikeStatus, PlayerBikeStatus::Sit);
  EXPECT_EQ(car->GetComponent<kit::VehicleRecord>()->status, kit::VehicleStatus::Player);
}

// Asked to leave before the sitting clip reached its mark, the player stays put until it does,
// and then goes only if still asked.
TEST(DriveVehicleTest, AnExitRequestBeforeTheStateTimeMarkWaitsForIt) {
  for (const bool stillAsked : {true, false}) {
    FreePlayGame g;
    DriveVehicle& d = g.drive();
    ASSERT_EQ(d.playerCarStatus, PlayerCarStatus::Sit);
    ASSERT_LT(StateTime(d), 1.0f);
    ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    ASSERT_FALSE(Game_Manager::driving);
    while (StateTime(d) < 1.2f) {
      g.h().Step();
      if (StateTime(d) < 1.2f) {
        ASSERT_EQ(d.playerCarStatus, PlayerCarStatus::Sit) << StateTime(d);
      }
      if (!stillAsked && StateTime(d) > 1.0f) Game_Manager::driving = true;
    }
    g.h().Step(2);
    EXPECT_EQ(d.playerCarStatus, stillAsked ? PlayerCarStatus::OutCar : PlayerCarStatus::Sit);
  }
}

// The traffic record's speed picks the way out: up to exactly 10 km/h the calm one, above it the
// jump, which costs 20 health from a car and 2 from a bike.
TEST(DriveVehicleTest, ExitSpeedPicksCalmOrJumpAndTheJumpHurts) {
  struct Case {
    bool bike;
    float speed;
    bool jumps;
    float health;
  };
  const std::array<Case, 5> cases = {{{false, 10, false, 100},
                                      {false, 10.01f, true, 80},
                                      {false, 15, true, 80},
                                      {true, 10, false, 100},
                                      {true, 15, true, 98}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.bike ? "bike " : "car ") << c.speed);
    FreePlayGame g;
    DriveVehicle& d = g.drive();
    if (c.bike) {
      ASSERT_TRUE(g.LeaveStartCar());
      g.gm().drivingTimer = 0;
      StandAtDoor(g, *FirstBike());
      ASSERT_TRUE(engine::uitest::ClickButton("GetInVehicl"));
      ASSERT_TRUE(g.StepUntilSeated());
    }
    ASSERT_TRUE(g.h().StepUntil([&] { return StateTime(d) >= 1.2f; }, 600));
    kit::WheeledVehicle* vehicle = c.bike ? static_cast<kit::WheeledVehicle*>(d.m_BikeControl.get())
                                          : static_cast<kit::WheeledVehicle*>(d.m_VehicleControl.get());
    ASSERT_NE(vehicle, nullptr);
    vehicle->SetEnabled(false);  // holds the record's speed where the test puts it
    d.m_AIVehicle->speed = c.speed;
    g.gm().drivingTimer = 0;
    ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    EXPECT_FLOAT_EQ(g.health().currentHealth(), c.health);
    g.h().Step();
    if (c.bike) {
      EXPECT_EQ(d.playerBikeStatus, c.jumps ? PlayerBikeStatus::Idle : PlayerBikeStatus::GettingOff);
    } else {
      EXPECT_EQ(d.playerCarStatus, c.jumps ? PlayerCarStatus::Idle : PlayerCarStatus::OutCar);
    }
    EXPECT_EQ(g.OnFoot(), c.jumps) << "a jump lands on the street at once";
    EXPECT_EQ(d.m_AIVehicle->status, kit::VehicleStatus::EmptyOn);
    ASSERT_TRUE(g.StepUntilOnFoot());
    EXPECT_EQ(g.player().transform().parent(), nullptr);
    EXPECT_FALSE(g.player().GetComponent<engine::Rigidbody>()->isKinematic());
  }
}

// Getting in and out goes at a player's pace, in game seconds from the button press: into a car
// in about two and a half, onto a bike quicker, out of either in about two. The climb ends with the
// player on the seat and the way out with them at the door, standing, the on-foot controls and
// their own input back in that same frame.
TEST(DriveVehicleTest, GettingInAndOutTakesAPlayersFewSeconds) {
  struct Case {
    const char* vehicle;  // the first of that name
    bool bike;
    double in, out;  // most seconds a player waits
  };
  const std::array<Case, 3> cases = {
      {{"PlayerCar", false, 3.0, 2.5}, {"BayCar", false, 3.0, 2.5}, {"Bike", true, 2.5, 2.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    FreePlayGame g;
    DriveVehicle& d = g.drive();
    ASSERT_TRUE(g.LeaveStartCar());
    engine::GameObject* vehicle = g.h().Find(c.vehicle);
    ASSERT_NE(vehicle, nullptr);
    const auto* record = vehicle->GetComponent<kit::VehicleComponents>();
    // From a step away from the door, facing the other way: the walk and the turn count too.
    g.player().transform().SetPositionAndRotation(
        record->handleTrigger->position() + record->handleTrigger->rotation() * glm::vec3(-0.4f, -0.8f, 0),
        record->handleTrigger->rotation() * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    g.h().Step(3);
    ASSERT_TRUE(g.Shown("GetInVehicl"));
    g.gm().drivingTimer = 0;
    double start = engine::Time::time();
    ASSERT_TRUE(engine::uitest::ClickButton("GetInVehicl"));
    ASSERT_TRUE(g.StepUntilSeated()) << "stuck in step " << static_cast<int>(d.playerCarStatus) << " / "
                                     << static_cast<int>(d.playerBikeStatus);
    const double in = engine::Time::time() - start;
    EXPECT_LE(in, c.in);
    EXPECT_GE(in, 0.8) << "a climb, not a jump into the seat";
    EXPECT_EQ(d.gettingOnBike, c.bike);
    EXPECT_LT(glm::length(g.player().transform().position() - d.sitPoint->position()), 1e-3f)
        << "on the seat";
    g.h().Step();
    EXPECT_TRUE(g.Shown("VehicleControls"));
    // Asked out at once, inside the get-in's debounce: the press is ignored, the view stays.
    ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    ASSERT_FALSE(StepInView(
        g, [&] { return g.OnFoot(); }, 90));
    Game_Manager::driving = true;

    ASSERT_TRUE(g.h().StepUntil([&] { return StateTime(d) >= 1.2f; }, 600)) << "seated long enough to leave";
    g.gm().drivingTimer = 0;
    start = engine::Time::time();
    ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    ASSERT_TRUE(StepInView(
        g, [&] { return g.OnFoot(); }, 600));
    const double out = engine::Time::time() - start;
    EXPECT_LE(out, c.out);
    EXPECT_GE(out, 0.5);
    EXPECT_TRUE(g.Shown("PlayerControls")) << "the controls are back the frame the player stands";
    EXPECT_FALSE(g.Shown("VehicleControls"));
    EXPECT_TRUE(g.player().GetComponent<kit::CharacterInput>()->enabled());
    EXPECT_EQ(g.player().transform().parent(), nullptr);
    EXPECT_LT(glm::length(g.player().transform().position() - d.handleTrigger->position()), 0.05f)
        << "at the door";
  }
}

// Free play starts behind the wheel in the seated clip (the animator wakes after the scene is
// built, and the seat is shown again then), so a player who asks out at once stands outside
// within the seat's first mark and the climb.
TEST(DriveVehicleTest, TheStartSeatLetsThePlayerOutSoon) {
  FreePlayGame g;
  DriveVehicle& d = g.drive();
  EXPECT_TRUE(d.m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Drive Car"));
  EXPECT_TRUE(d.m_Animator->GetBool("DriveCar"));
  const double start = engine::Time::time();
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  ASSERT_TRUE(StepInView(
      g, [&] { return g.OnFoot(); }, 600));
  EXPECT_LE(engine::Time::time() - start, 4.0);
  g.h().StepSeconds(1.5);
  EXPECT_TRUE(WorldInView());
}

// Leaning on a building's wall switches the phone's call button off; stepping away switches it on.
TEST(DriveVehicleTest, TheCallButtonIsOffAgainstAWall) {
  FreePlayGame g;
  ASSERT_TRUE(g.LeaveStartCar());
  engine::GameObject* wall = nullptr;
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Environment")) {
    if (go->name() == "Wall") {
      wall = go;
      break;
    }
  }
  ASSERT_NE(wall, nullptr);
  auto* call = g.drive().CallButton.get();
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->enabled());
  glm::vec3 at = wall->transform().position();
  g.player().transform().SetPosition({at.x, 0.3f, at.z});
  g.h().Step(4);
  EXPECT_FALSE(call->enabled());
  g.player().transform().SetPosition({0, 0.2f, -24});
  g.h().Step(6);
  EXPECT_TRUE(call->enabled());
}

}  // namespace
