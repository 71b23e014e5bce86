#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/AIMeleePolice.h"
#include "kit/traffic/RoadFollower.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/VehicleRecord.h"

using namespace engine;

namespace {

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class Spawner : public ::testing::Test {
 protected:
  static HarnessOptions StepFrames() {
    HarnessOptions o;
    o.frameTime = 0.02;
    return o;
  }
  void SetUp() override {
    for (const char* path : {"Traffic/Sedan", "Traffic/PoliceCar"}) {
      h.RegisterTemplate(path, [] {
        GameObject* car = GameObject::Create("Car");
        car->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.8f, 1.4f, 4.2f));
        car->AddComponent<Rigidbody>()->SetKinematic(true);
        return car;
      });
    }
    h.RegisterTemplate("People/Civilian", [] { return GameObject::Create("Person"); });
    // Officers bring their brain; the spawner tells it whom to chase.
    for (const char* path : {"People/AI_MelePolice", "People/AIPoliceManBlue"}) {
      h.RegisterTemplate(path, [] {
        GameObject* go = GameObject::Create("Officer");
        go->AddComponent<kit::AIMeleePolice>()->targetTag.clear();
        return go;
      });
    }
    player = GameObject::Create("Player");
    graph = std::make_shared<kit::RoadGraph>(kit::RoadGraph::Grid(glm::vec3(-200, 0, -200), 11, 11, 40));
    spawner = GameObject::Create("Traffic")->AddComponent<kit::TrafficSpawner>();
    spawner->SetPlayer(&player->transform());
    spawner->SetRoadGraph(graph);
    spawner->SetSpawnHook([this](GameObject& go) {
      hooked.push_back(&go);
      hookedNames.push_back(go.name());
      hookedDistance.push_back(Flat(go.transform().position(), player->transform().position()));
    });
  }
  std::shared_ptr<kit::FixedTrafficBudget> Budget(int cars, int people, std::vector<std::string> carPaths,
                                                  std::vector<std::string> peoplePaths) {
    auto b = std::make_shared<kit::FixedTrafficBudget>();
    b->vehicleCap = cars;
    b->humanCap = people;
    b->vehicles = std::move(carPaths);
    b->humans = std::move(peoplePaths);
    spawner->AddBudget(b);
    return b;
  }

  Harness h{StepFrames()};
  PhysicsWorld& physics = PhysicsWorld::Install(h.engine());
  GameObject* player = nullptr;
  std::shared_ptr<kit::RoadGraph> graph;
  kit::TrafficSpawner* spawner = nullptr;
  std::vector<GameObject*> hooked;
  std::vector<std::string> hookedNames;
  std::vector<float> hookedDistance;
};

// Two budgets side by side (civilians and police), each filled to its cap and never beyond, with
// every creation in the band and handed to the hook.
TEST_F(Spawner, FillsEachBudgetToItsCapInTheBand) {
  spawner->despawnDistance = 0;  // cars driving off must not make room for more here
  auto civilians = Budget(12, 20, {"Traffic/Sedan"}, {"People/Civilian"});
  auto police = Budget(2, 3, {"Traffic/PoliceCar"}, {"People/AI_MelePolice"});
  int overCap = 0;
  for (int i = 0; i < 50 * 15; ++i) {
    h.Step();
    overCap += civilians->liveVehicles > 12 || civilians->liveHumans > 20 || police->liveVehicles > 2 ||
               police->liveHumans > 3;
  }
  EXPECT_EQ(overCap, 0);
  EXPECT_EQ(civilians->liveVehicles, 12);
  EXPECT_EQ(civilians->liveHumans, 20);
  EXPECT_EQ(police->liveVehicles, 2);
  EXPECT_EQ(police->liveHumans, 3);
  EXPECT_EQ(spawner->liveVehicles(), 14);
  EXPECT_EQ(spawner->liveHumans(), 23);
  EXPECT_EQ(hooked.size(), 37u);
  for (float d : hookedDistance) {
    // People stand beside the road near a node of the band, at most this far from it.
    const float aside = spawner->sidewalkOffset * 1.415f;
    EXPECT_GE(d, spawner->minSpawnDistance - aside);
    EXPECT_LE(d, spawner->maxSpawnDistance + aside);
  }
  int aiCars = 0;
  for (GameObject* go : hooked) {
    auto* record = go->GetComponent<kit::VehicleRecord>();
    if (!record) continue;
    aiCars += record->status == kit::VehicleStatus::AI && go->GetComponent<kit::RoadFollower>() != nullptr;
  }
  EXPECT_EQ(aiCars, 14);
}

TEST_F(Spawner, CountsPoliceByNameAndKeepsTheLastCharacter) {
  auto budget = Budget(0, 7, {}, {"People/Civilian", "People/AI_MelePolice", "People/AIPoliceManBlue"});
  h.StepUntil([&] { return budget->liveHumans == 7; }, 50 * 20);
  ASSERT_EQ(hookedNames.size(), 7u);
  int police = 0;
  for (const std::string& name : hookedNames) {
    police +=
        name.find("AI_MelePolice") != std::string::npos || name.find("AIPoliceManBlue") != std::string::npos;
  }
  EXPECT_GT(police, 0) << "the random picks should include police";
  EXPECT_LT(police, 7) << "and civilians";
  EXPECT_EQ(spawner->policeCreated(), police);
  EXPECT_EQ(spawner->lastCreatedCharacter(), hooked.back());
  for (GameObject* go : hooked) {
    if (auto* cop = go->GetComponent<kit::AIMeleePolice>()) {
      EXPECT_EQ(cop->target(), &player->transform());
    }
  }

  // The owner resets the counter; new police count from there.
  spawner->SetPoliceCreated(0);
  budget->humans = {"People/AIPoliceManBlue"};
  budget->humanCap = 9;
  h.StepUntil([&] { return budget->liveHumans == 9; }, 50 * 20);
  EXPECT_EQ(spawner->policeCreated(), 2);
  EXPECT_NE(spawner->lastCreatedCharacter()->name().find("AIPoliceManBlue"), std::string::npos);
}

// Whatever destroys spawned things (the hook's despawner, an explosion), the counts follow within a
// frame and the spawner refills up to the cap.
TEST_F(Spawner, CountsGoDownWhenSpawnedThingsAreDestroyed) {
  auto budget = Budget(6, 6, {"Traffic/Sedan"}, {"People/Civilian"});
  std::vector<Ref<GameObject>> cars, people;
  spawner->SetSpawnHook(
      [&](GameObject& go) { (go.GetComponent<kit::VehicleRecord>() ? cars : people).push_back(&go); });
  h.StepUntil([&] { return budget->liveVehicles == 6 && budget->liveHumans == 6; }, 50 * 20);
  ASSERT_EQ(cars.size(), 6u);
  ASSERT_EQ(people.size(), 6u);
  spawner->spawnInterval = 1000;  // hold creation back while counting down

  Destroy(cars[0].get());
  Destroy(cars[1].get());
  for (int i = 0; i < 3; ++i) Destroy(people[static_cast<size_t>(i)].get());
  h.Step();
  EXPECT_EQ(budget->liveVehicles, 4);
  EXPECT_EQ(budget->liveHumans, 3);
  EXPECT_EQ(spawner->liveVehicles(), 4);
  EXPECT_EQ(spawner->liveHumans(), 3);

  // The owner zeroed its counts (a wanted level cleared): they never go below zero.
  budget->liveHumans = 0;
  for (const auto& p : people) {
    if (p) Destroy(p.get());
  }
  h.Step(2);
  EXPECT_EQ(budget->liveHumans, 0);
  EXPECT_EQ(spawner->liveHumans(), 0);

  spawner->spawnInterval = 0.1f;
  h.StepGameSeconds(3);
  EXPECT_EQ(budget->liveVehicles, 6);
  EXPECT_EQ(budget->liveHumans, 6);
}

TEST_F(Spawner, RemovesWhatFallsFarBehindAndRefillsAhead) {
  auto budget = Budget(8, 8, {"Traffic/Sedan"}, {"People/Civilian"});
  h.StepUntil([&] { return budget->liveVehicles == 8 && budget->liveHumans == 8; }, 50 * 20);
  std::vector<Ref<GameObject>> first(hooked.begin(), hooked.end());
  player->transform().SetPosition(glm::vec3(400, 0, 400));  // off the far corner
  h.Step(2);
  for (const auto& r : first) EXPECT_FALSE(r) << "despawned";
  EXPECT_EQ(budget->liveVehicles + budget->liveHumans, 0);
  player->transform().SetPosition(glm::vec3(160, 0, 160));
  h.StepGameSeconds(5);
  EXPECT_EQ(budget->liveVehicles, 8);
  EXPECT_EQ(budget->liveHumans, 8);
  for (size_t i = first.size(); i < hooked.size(); ++i) {
    EXPECT_LE(hookedDistance[i], spawner->maxSpawnDistance + spawner->sidewalkOffset * 1.415f)
        << "new traffic appears around the player's new place";
  }
}

TEST_F(Spawner, UsesTheInjectedFactoriesAndSurvivesTheirFailures) {
  auto budget = Budget(3, 2, {"Cars/FromOtherPackage"}, {"People/Civilian"});
  std::vector<std::string> asked;
  bool fail = true;
  spawner->SetVehicleFactory(
      [&](const std::string& path, const glm::vec3& p, const glm::quat& r) -> GameObject* {
        asked.push_back(path);
        if (fail) return nullptr;
        GameObject* go = GameObject::Create("Built:" + path);
        go->transform().SetPositionAndRotation(p, r);
        return go;
      });
  h.StepGameSeconds(1);
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(budget->liveVehicles, 0);
  EXPECT_TRUE(h.log().HasFragment("Cars/FromOtherPackage"));
  fail = false;
  h.StepGameSeconds(2);
  EXPECT_EQ(budget->liveVehicles, 3);
  EXPECT_EQ(asked.back(), "Cars/FromOtherPackage");
  EXPECT_EQ(budget->liveHumans, 2) << "people come from the default factory";
}

TEST_F(Spawner, CarsDoNotAppearOnOccupiedSpots) {
  auto road = std::make_shared<kit::RoadGraph>();
  const int a = road->AddNode(glm::vec3(50, 0, 0)), b = road->AddNode(glm::vec3(50, 0, 40));
  road->AddEdge(a, b);
  spawner->SetRoadGraph(road);
  // A parked car on the lane where a car leaving node a would appear, just past the junction.
  GameObject* parked = GameObject::Create("Parked");
  parked->transform().SetPosition(glm::vec3(52, 0.7f, 7));
  parked->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.8f, 1.4f, 4.2f));
  Budget(5, 0, {"Traffic/Sedan"}, {});
  h.StepGameSeconds(4);
  ASSERT_FALSE(hooked.empty());
  for (size_t i = 0; i < hooked.size(); ++i) {
    // Leaving node a a car appears 52.5 m from the player, leaving node b 58.2 m.
    EXPECT_GT(hookedDistance[i], 55.0f) << "all from node b: node a's spot is taken";
  }
}

// Traffic cars drive the graph in their lane at the set speed, curve through junctions without a
// jump in heading, and stop being driven once the player takes one.
TEST_F(Spawner, CarsFollowTheRoadsAtTheirSpeed) {
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.8f, 1.4f, 4.2f));
  car->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* record = car->AddComponent<kit::VehicleRecord>();
  record->status = kit::VehicleStatus::AI;
  auto* follower = car->AddComponent<kit::RoadFollower>();
  follower->speed = 10;
  ASSERT_FALSE(follower->SetRoute(graph, 0, 12)) << "no road between them";
  ASSERT_TRUE(follower->SetRoute(graph, 60, 61));
  h.Step();
  float driven = 0;
  float worstLane = 0;
  float worstTurnPerStep = 0;
  int junctions = 0;
  bool wasTurning = false;
  glm::vec3 last = car->transform().position();
  glm::vec3 lastForward = car->transform().forward();
  for (int i = 0; i < 50 * 30; ++i) {
    h.Step();
    const glm::vec3 p = car->transform().position();
    driven += glm::distance(p, last);
    last = p;
    const glm::vec3 f = car->transform().forward();
    worstTurnPerStep =
        std::max(worstTurnPerStep, glm::degrees(std::acos(std::min(1.0f, glm::dot(f, lastForward)))));
    lastForward = f;
    junctions += follower->inJunction() && !wasTurning;
    wasTurning = follower->inJunction();
    if (follower->inJunction()) continue;
    // On a road: in its lane, facing along it.
    const glm::vec3 a = graph->position(follower->fromNode()), b = graph->position(follower->toNode());
    const glm::vec3 d = glm::normalize(b - a);
    const glm::vec3 rel = p - a;
    worstLane = std::max(worstLane, std::abs(glm::length(rel - d * glm::dot(rel, d)) - follower->laneOffset));
    EXPECT_GT(glm::dot(f, d), 0.999f);
  }
  EXPECT_LT(worstLane, 0.05f);
  EXPECT_GE(junctions, 5);
  // A right angle at 4.5 m/s over a curve of some 10 m takes a couple of seconds: a few degrees a step.
  EXPECT_LT(worstTurnPerStep, 6.0f) << "no snap of the heading";
  // 30 s at 10 m/s, less the slowing down for the turns.
  EXPECT_GT(driven, 0.6f * 300);
  EXPECT_LT(driven, 300.5f);
  record->status = kit::VehicleStatus::Player;
  const glm::vec3 parked = car->transform().position();
  h.Step(50);
  EXPECT_EQ(car->transform().position(), parked);
  EXPECT_EQ(kit::ToString(record->status), "Player");
}

}  // namespace
