/*
 * Plays street scenes on a city grid and measures what cars, pedestrians and officers do there.
 * The fixture supplies the engine, physics, streets and navigation mesh; a test puts its actors on
 * them, steps the harness while it samples positions and states, and then checks the totals or the
 * end state. Frames last 0.02 s, so a count such as 50 * 60 reads as 60 seconds. Tests that loop
 * over cases reuse one city and must remove their actors before the next case begins.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/AIMeleePolice.h"
#include "kit/character/AIPedestrian.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/Health.h"
#include "kit/character/Threats.h"
#include "kit/traffic/RoadChaseDriver.h"
#include "kit/traffic/RoadFollower.h"
#include "kit/traffic/RoadUsers.h"
#include "kit/traffic/TrafficBody.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/traffic/VehicleThreatSource.h"
#include "kit/vehicles/VehicleBuilders.h"
#include "tests/support/GridStreets.h"

using namespace engine;

namespace {

HarnessOptions StepFrames() {
  HarnessOptions o;
  o.frameTime = 0.02;
  return o;
}

GameObject* Pedestrian(const glm::vec3& at) { return test_support::BarePedestrian(at); }

// Carries a kinematic body along at a fixed velocity, whatever it meets.
class Conveyor : public Behaviour {
 public:
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override {
    Rigidbody* b = GetComponent<Rigidbody>();
    // With a fixed step of 0.02 s, a velocity of 12 m/s moves the body 0.24 m per call.
    b->MovePosition(b->position() + velocity * Time::fixedDeltaTime());
  }
};

// Members are initialised in the order they are declared, so h has to stay first: physics and
// navigation are both installed on its engine.
class Streets : public ::testing::Test {
 protected:
  void SetUp() override {
    city.Build();
    // Needs the geometry that city.Build() has just produced. A failed assertion in SetUp keeps
    // the test body from running without a mesh.
    ASSERT_TRUE(nav->Build(city.nav));
  }
  void TearDown() override {
    // Keys are set through static calls, not through the fixture, so they are let go here even
    // when an assertion ended the test early with W held down.
    for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::Space}) Input::SetKey(k, false);
  }

  Harness h{StepFrames()};
  PhysicsWorld& physics = PhysicsWorld::Install(h.engine());
  NavSystem* nav = NavSystem::Install(h.engine());
  test_support::GridStreets city;
};

TEST_F(Streets, TwoMinutesOfTrafficKeepCarsApartAndPeopleOnThePavement) {
  h.RegisterTemplate("Traffic/Sedan", [] { return test_support::BoxTrafficCar(); });
  h.RegisterTemplate("People/Civilian", [] { return Pedestrian(glm::vec3(0.0f)); });
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition(city.Junction(5, 5) + glm::vec3(12, 0, 12));
  const auto traffic = city.AddTraffic(player->transform(), 20);
  // Waits up to a minute of game time for the streets to fill, so the two minutes measured below
  // start with full traffic.
  ASSERT_TRUE(h.StepUntil([&] { return traffic.full(); }, 50 * 60));

  int overlaps = 0, samples = 0, onPavement = 0, longestInsideCar = 0;
  double driven = 0;
  std::map<const GameObject*, int> insideCar;
  const glm::vec2 shrink(0.02f);
  for (int step = 0; step < 50 * 120; ++step) {
    h.Step();
    const auto& cars = kit::RoadUsers::Current()->cars;
    std::vector<kit::Footprint> prints;
    for (const kit::RoadFollower* c : cars) {
      kit::Footprint f = c->footprint();
      // Taking 2 cm off each half extent lets cars touch bumper to bumper: two boxes in line count
      // as overlapping once they are more than 4 cm into each other.
      f.half -= shrink;
      prints.push_back(f);
      driven += c->currentSpeed() * 0.02;
    }
    for (size_t i = 0; i < prints.size(); ++i) {
      // Visits each pair once, for three cars (0,1), (0,2) and (1,2). The total is pairs times
      // steps, so one overlap lasting ten steps adds ten.
      for (size_t j = i + 1; j < prints.size(); ++j) overlaps += prints[i].Overlaps(prints[j]);
    }
    for (kit::AIPedestrian* p : GameObject::FindObjectsOfType<kit::AIPedestrian>()) {
      // People who are down are skipped before their run is touched, so lying under a passing car
      // does not lengthen it.
      if (p->isDown()) continue;
      const glm::vec3 at = p->transform().position();
      bool inside = false;
      for (const kit::Footprint& f : prints) inside = inside || f.Distance({at.x, at.z}) <= 0;
      // Counts consecutive steps inside a car: in, in, out, in gives 1, 2, 0, 1 and a longest run
      // of 2. A person seen for the first time starts at 0.
      int& run = insideCar[&p->gameObject()];
      run = inside ? run + 1 : 0;
      longestInsideCar = std::max(longestInsideCar, run);
      // Pavement is sampled twice a second, which is enough for a ratio. The check against cars
      // above needs every step, because a car can pass through someone within a few.
      if (step % 25 != 0) continue;
      ++samples;
      NavMeshHit hit;
      onPavement += NavMesh::SamplePosition(at, 0.5f, hit, kNavPedestrianAreas);
    }
  }
  EXPECT_EQ(overlaps, 0) << "steps with two cars in one place";
  // A person a car reaches falls at the contact; standing inside a car for longer is passing through.
  EXPECT_LE(longestInsideCar, 2);
  ASSERT_GT(samples, 0);
  EXPECT_GE(static_cast<double>(onPavement) / samples, 0.95) << onPavement << " of " << samples;
  // Taken over 40 cars: 120 s at a mean of 2 m/s is 240 m each, or 9600 m for all of them
  // together.
  EXPECT_GT(driven / 40.0, 120 * 2.0) << "cars kept moving: mean metres per car";
}

// A car at 50 km/h into a person: the car goes on, the person falls, is hurt and gets up again; at
// twice the speed the hit kills, and the dead stay down.
TEST_F(Streets, ACarAtFiftyKnocksAPersonOverAndDrivesOn) {
  struct Case {
    const char* what;
    bool kinematic;
    float kmh;
    bool survives;
  } const cases[] = {{"traffic car", true, 50, true},
                     {"player's car", false, 50, true},
                     {"car at a hundred", true, 100, false}};
  // On the crossing over the north-south street, just north of the junction.
  const glm::vec3 crossing = city.Junction(5, 5) + glm::vec3(2, 0, 9.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float speed = c.kmh / 3.6f;
    // At 50 km/h, 13.9 m/s, the 30 m take about 2.2 s, so the hit falls inside the three seconds
    // stepped below.
    const glm::vec3 start = crossing + glm::vec3(0, 0, -30);
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    if (c.kinematic) {
      car = GameObject::Create("Car");
      car->transform().SetPosition(start);
      auto* box = car->AddComponent<BoxCollider>();
      box->SetSize(glm::vec3(1.8f, 1.4f, 4.2f));
      // Raised by half its height, so the box stands on the car's origin instead of reaching 0.7 m
      // below the street.
      box->SetCenter(glm::vec3(0, 0.7f, 0));
      body = car->AddComponent<Rigidbody>();
      body->SetMass(1200);
      body->SetKinematic(true);
      car->AddComponent<Conveyor>()->velocity = glm::vec3(0, 0, speed);
    } else {
      kit::CarBuild build;
      build.position = start + glm::vec3(0, 0.6f, 0);
      car = kit::MakeCar(build);
      car->GetComponent<kit::CarController>()->SetDriveMode(kit::DriveMode::External);
      body = car->GetComponent<Rigidbody>();
      h.Step(25);  // settled on its wheels
      body->SetVelocity(glm::vec3(0, 0, speed));
    }
    GameObject* person = Pedestrian(crossing);
    auto* walker = person->GetComponent<kit::AIPedestrian>();
    // Outlasts the 3 s of the hit and the 4 s of recovery, so the person does not walk out of the
    // car's way.
    walker->pauseSeconds = 100;  // stands waiting to cross
    bool fell = false;
    for (int i = 0; i < 50 * 3; ++i) {
      h.Step();
      // Remembered over the loop, since a survivor could be on their feet again by its last step.
      fell = fell || walker->isDown();
    }
    EXPECT_TRUE(fell);
    EXPECT_LT(walker->health()->currentHealth(), walker->health()->maxHealth());
    // Three seconds at 13.9 m/s cover 41.7 m, which ends 11.7 m past the crossing. A car that
    // starts at 50 km/h can therefore lose less than 2 m to the collision.
    EXPECT_GT(car->transform().position().z, crossing.z + 10) << "the car went on";
    EXPECT_GT(glm::length(body->velocity()), 0.7f * speed);
    h.Step(50 * 4);
    EXPECT_EQ(walker->isDead(), !c.survives);
    EXPECT_EQ(walker->isDown(), !c.survives) << "got up again unless killed";
    // Someone who got up must be able to walk again, so their agent is back on the mesh; the dead
    // one's agent has to be off it.
    EXPECT_EQ(walker->agent()->isOnNavMesh(), c.survives);
    // No frame is stepped between cases, and the next one uses the same start and crossing, so
    // both objects must be gone at once.
    DestroyImmediate(car);
    DestroyImmediate(person);
  }
}

// Traffic rides its lane kinematic; the player takes the car (by its record, or by its controller)
// and drives it on its wheels; left, it rolls to a stop and is parked kinematic again.
TEST_F(Streets, ACarTakenByThePlayerDrivesAndParksWhenLeft) {
  struct Case {
    const char* what;
    bool byRecord;
  } const cases[] = {{"taken and left by its record", true}, {"taken and left by its controller", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* car = kit::MakeCar();
    auto* record = car->AddComponent<kit::VehicleRecord>();
    record->status = kit::VehicleStatus::AI;
    auto* follower = car->AddComponent<kit::RoadFollower>();
    car->AddComponent<kit::TrafficBody>();
    auto* controller = car->GetComponent<kit::CarController>();
    auto* body = car->GetComponent<Rigidbody>();
    // Nodes 60 and 61 have to be joined by a road; without a route the car would stand still and
    // the checks on its driving would say nothing.
    ASSERT_TRUE(follower->SetRoute(city.roads, 60, 61));
    h.Step(100);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(controller->enabled()) << "no raycast chassis while traffic drives it";
    EXPECT_GT(follower->currentSpeed(), 2.0f);
    EXPECT_LT(std::abs(car->transform().position().y - follower->rideHeight), 0.01f);

    // Each case changes just one of the two, the record or the controller. The checks after the
    // drive read both, so they also show that the other one followed.
    if (c.byRecord) {
      record->status = kit::VehicleStatus::Player;
    } else {
      controller->SetDriveMode(kit::DriveMode::Player);
    }
    Input::SetKey(Key::W, true);
    const glm::vec3 taken = car->transform().position();
    h.Step(50 * 3);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(controller->driveMode(), kit::DriveMode::Player);
    EXPECT_EQ(record->status, kit::VehicleStatus::Player);
    EXPECT_GT(controller->speed(), 20.0f) << "driven by the player's throttle";
    EXPECT_GT(glm::distance(car->transform().position(), taken), 20.0f);

    Input::SetKey(Key::W, false);
    if (c.byRecord) {
      record->status = kit::VehicleStatus::EmptyOn;
    } else {
      controller->SetDriveMode(kit::DriveMode::Parked);
    }
    h.Step(50 * 6);
    EXPECT_TRUE(body->isKinematic()) << "parked again";
    EXPECT_FALSE(controller->enabled());
    // Matters most when the car was left through its controller: nobody wrote to the record then,
    // yet it must no longer say Player.
    EXPECT_NE(record->status, kit::VehicleStatus::Player);
    // One more second tells a car that is held from one still creeping: it may shift by less than
    // a millimetre.
    const glm::vec3 parked = car->transform().position();
    h.Step(50);
    EXPECT_LT(glm::distance(car->transform().position(), parked), 1e-3f);
    DestroyImmediate(car);
  }
}

// A heavy body hitting a traffic car hard knocks it off its lane (it slides on as a body and is
// parked where it stops); a light one only bumps it.
TEST_F(Streets, OnlyAHardHeavyHitKnocksATrafficCarOffItsLane) {
  struct Case {
    const char* what;
    float mass;
    bool knocked;
  } const cases[] = {{"a car", 1500, true}, {"a running man", 80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* car = kit::MakeCar();
    auto* record = car->AddComponent<kit::VehicleRecord>();
    record->status = kit::VehicleStatus::AI;
    auto* follower = car->AddComponent<kit::RoadFollower>();
    follower->speed = 3;
    auto* traffic = car->AddComponent<kit::TrafficBody>();
    ASSERT_TRUE(follower->SetRoute(city.roads, 60, 61));
    h.Step(50);
    ASSERT_TRUE(traffic->isKinematic());
    GameObject* ram = GameObject::Create("Ram");
    // From a car moving off at 3 m/s the ram gains 7 m/s, 3.5 m in the 25 steps below. That is
    // enough because the 6 m are between centres, and half of each length comes off them.
    ram->transform().SetPosition(car->transform().position() + glm::vec3(-6, 0.2f, 0));
    ram->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.5f));
    auto* body = ram->AddComponent<Rigidbody>();
    // Speed is the same in both cases, so mass alone decides: 15000 kg m/s for the car against 800
    // for the man.
    body->SetMass(c.mass);
    // Without gravity the ram keeps its height and does not lose speed by scraping along the road.
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(10, 0, 0));
    h.Step(25);
    EXPECT_EQ(record->status == kit::VehicleStatus::EmptyOn, c.knocked);
    EXPECT_EQ(traffic->isKinematic(), !c.knocked);
    // Taken away before the long wait, so it cannot go on pushing the car or block it while it
    // comes to rest.
    DestroyImmediate(ram);
    h.Step(50 * 5);
    EXPECT_TRUE(traffic->isKinematic()) << "parked where it stopped, or still driving";
    DestroyImmediate(car);
  }
}

// A car coming fast warns the people ahead of it; a slow one does not.
TEST_F(Streets, AFastCarRaisesVehicleThreatsAlongItsWay) {
  struct Case {
    float speed;
    bool warns;
  } const cases[] = {{3, false}, {12, true}};
  for (const Case& c : cases) {
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.8f, 1.4f, 4.2f));
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    car->AddComponent<Conveyor>()->velocity = glm::vec3(0, 0, c.speed);
    car->AddComponent<kit::VehicleThreatSource>();
    std::vector<kit::Threat> heard;
    // Declared after heard and so destroyed before it at the end of the pass; the listener writes
    // into that vector and must not outlive it.
    engine::Subscription listening =
        kit::Threats().AddScopedListener([&](const kit::Threat& t) { heard.push_back(t); });
    h.Step(50);
    EXPECT_EQ(!heard.empty(), c.warns) << c.speed;
    if (!heard.empty()) {
      EXPECT_EQ(heard.back().kind, kit::ThreatKind::Vehicle);
      EXPECT_NEAR(heard.back().direction.z, 1.0f, 1e-3f);
      EXPECT_GE(heard.back().radius, c.speed * 2.0f);
      // At 12 m/s this allows 3.6 m, while the car covers about 12 m in the second stepped. A
      // single warning given at the start would be too far back, so warnings have to keep up with
      // the car.
      EXPECT_LT(glm::distance(heard.back().position, car->transform().position()), c.speed * 0.3f);
    }
    DestroyImmediate(car);
  }
}

// Officers on foot chase on the pavement: to reach someone across the street they go by a crossing,
// never straight over the road.
TEST_F(Streets, OfficersOnFootChaseAlongThePavementAndCrossAtCrossings) {
  GameObject* target = GameObject::Create("Player");
  target->transform().SetPosition(city.Junction(5, 5) + glm::vec3(20, 0, 8));  // north of the street
  GameObject* officer = test_support::BarePedestrian(city.Junction(5, 5) + glm::vec3(20, 0, -8));
  // The pedestrian's own behaviour has to go before the police one is added, or two of them would
  // steer the same body.
  DestroyImmediate(officer->GetComponent<kit::AIPedestrian>());
  auto* police = officer->AddComponent<kit::AIMeleePolice>();
  police->targetTag.clear();
  police->SetTarget(&target->transform());
  int onRoad = 0;
  float nearestCrossing = 1e9f;
  for (int i = 0; i < 50 * 20 && !police->isPunching(); ++i) {
    h.Step();
    const glm::vec3 at = officer->transform().position();
    NavMeshHit hit;
    // No area mask is passed, so the hit reports whatever surface is nearest. The step counts when
    // that is plain road; a crossing has an area of its own and does not.
    if (NavMesh::SamplePosition(at, 0.3f, hit) && hit.mask == NavAreaBit(kNavRoadArea)) ++onRoad;
    // Within 5 m of the street's centre line the officer is crossing it, and the distance along
    // the street from the junction tells where. Walking straight over from the start would give
    // about 20 and fail, and so would not crossing at all, which leaves 1e9.
    if (std::abs(at.z - city.Junction(5, 5).z) < 5)
      nearestCrossing = std::min(nearestCrossing, std::abs(at.x - city.Junction(5, 5).x));
  }
  EXPECT_TRUE(police->isPunching()) << "reached the target";
  EXPECT_EQ(onRoad, 0) << "steps on the road";
  // Over the street only on a crossing, 8.5 m either side of the junction.
  EXPECT_LT(nearestCrossing, 11.0f);
}

// A police car 150 m from the player by road gets there through its own wheels, along the streets.
TEST_F(Streets, AChasingCarReachesThePlayerByRoad) {
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition(city.Junction(8, 6) + glm::vec3(2, 0, -14));
  kit::CarBuild build;
  build.name = "PoliceCar";
  build.position = city.Junction(4, 5) + glm::vec3(8, 0.6f, -2);
  // A quarter turn about the vertical axis points the car from +z to +x, and the -2 in its
  // position is then the right-hand lane.
  build.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  GameObject* car = kit::MakeCar(build);
  auto* driver = car->AddComponent<kit::RoadChaseDriver>();
  driver->target = &player->transform();
  float offRoad = 0;
  int steps = 0;
  while (!driver->reached() && steps < 50 * 60) {
    h.Step();
    ++steps;
    NavMeshHit hit;
    // Each step with no vehicle area within 2.5 m adds its 0.02 s, so the limit of one second
    // below tolerates just under 50 such steps.
    if (!NavMesh::SamplePosition(car->transform().position(), 2.5f, hit, kNavVehicleAreas)) offRoad += 0.02f;
  }
  EXPECT_TRUE(driver->reached()) << "after " << steps * 0.02f << " s";
  EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_LT(offRoad, 1.0f) << "seconds off the streets";
  NavMeshPath path;
  // Checks the premise of the test: build.position still holds the start although the car has
  // moved, and the way from there by road must be long enough to make the chase mean something.
  ASSERT_TRUE(NavMesh::CalculatePath(build.position, player->transform().position(), kNavVehicleAreas, path));
  EXPECT_GT(path.Length(), 140.0f) << "the chase was 150 m by road";
}

}  // namespace
