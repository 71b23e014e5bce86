#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kit/traffic/RoadChaseDriver.h"
#include "kit/traffic/RoadChasePath.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleBuilders.h"

using namespace engine;

namespace {

// Streets as the city lays them: 12.8 m kerb to kerb, junctions 60.8 m apart, the blocks between
// them raised 15 cm like a pavement.
constexpr float kPitch = 60.8f;
constexpr float kHalfRoad = 6.4f;
constexpr float kKerb = 0.15f;

struct Box2 {
  glm::vec2 min, max;
  // How far a point lies inside (positive) or outside (negative) the box.
  float Depth(glm::vec2 p) const { return std::min({p.x - min.x, max.x - p.x, p.y - min.y, max.y - p.y}); }
};

HarnessOptions StepFrames() {
  HarnessOptions o;
  o.frameTime = 0.02;
  return o;
}

class RoadChase : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* ground = GameObject::Create("Road");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({600, 1, 600});
    // A 3 x 3 grid of junctions, the middle one at the origin, and the four blocks between them.
    graph = std::make_shared<kit::RoadGraph>(kit::RoadGraph::Grid({-kPitch, 0, -kPitch}, 3, 3, kPitch));
    for (float x : {-1.0f, 1.0f}) {
      for (float z : {-1.0f, 1.0f}) {
        const glm::vec2 c(x * kPitch * 0.5f, z * kPitch * 0.5f);
        const float half = kPitch * 0.5f - kHalfRoad;
        blocks.push_back({c - half, c + half});
        GameObject* block = GameObject::Create("Block");
        block->transform().SetPosition({c.x, kKerb * 0.5f, c.y});
        block->AddComponent<BoxCollider>()->SetSize({2 * half, kKerb, 2 * half});
      }
    }
  }

  // Deepest any corner of a car's 1.8 x 4.2 m footprint goes onto a block (negative: clear).
  float OnBlocks(const Transform& car) const {
    float deepest = -1e9f;
    for (float sx : {-0.9f, 0.9f}) {
      for (float sz : {-2.1f, 2.1f}) {
        const glm::vec3 p = car.TransformPoint({sx, 0, sz});
        for (const Box2& b : blocks) deepest = std::max(deepest, b.Depth({p.x, p.z}));
      }
    }
    return deepest;
  }

  // A chase car in the right-hand lane of the road from the south, heading north for the middle.
  GameObject* ChaseCar(const glm::vec3& at = {1.6f, 0.8f, -40}, const glm::quat& facing = {1, 0, 0, 0}) {
    kit::CarBuild build;
    build.position = at;
    build.rotation = facing;
    GameObject* car = kit::MakeCar(build);
    driver = car->AddComponent<kit::RoadChaseDriver>();
    driver->SetRoads(graph);
    return car;
  }

  Harness h{StepFrames()};
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
  std::shared_ptr<kit::RoadGraph> graph;
  std::vector<Box2> blocks;
  kit::RoadChaseDriver* driver = nullptr;
};

struct TurnCase {
  const char* name;
  glm::vec3 goal;    // someone on the pavement of the road the car must end up on
  glm::vec2 beyond;  // the car is on the far side once its position along this passes `past`
  float past;
};

const TurnCase kTurns[] = {
    {"straight", {8, 0, 35}, {0, 1}, 20},
    {"right", {35, 0, 8}, {1, 0}, 20},
    {"left", {-35, 0, 8}, {-1, 0}, 20},
    // Behind the car on its own road: it turns round in the junction ahead.
    {"round", {-8, 0, -52}, {0, -1}, 40},
};

// The laid-out lane keeps a car's half width and more from every kerb, through every turn.
TEST_F(RoadChase, TheLaneWayKeepsOffTheKerbs) {
  const glm::vec3 from(1.6f, 0, -40);
  for (const TurnCase& c : kTurns) {
    SCOPED_TRACE(c.name);
    const kit::LanePath path = kit::PlanLanePath(*graph, from, {0, 0, 1}, c.goal);
    ASSERT_TRUE(path.ok());
    ASSERT_FALSE(path.nodes.empty());
    EXPECT_EQ(path.nodes.front(), 4) << "through the middle junction";
    for (const glm::vec3& p : path.points) {
      for (const Box2& b : blocks) EXPECT_LT(b.Depth({p.x, p.z}), -1.5f) << p.x << "," << p.z;
    }
    // It ends beside the goal, on the goal's side of the road.
    EXPECT_LT(
        glm::distance(glm::vec2(path.points.back().x, path.points.back().z), glm::vec2(c.goal.x, c.goal.z)),
        8.0f);
  }
  // Nothing to plan on, nothing planned.
  EXPECT_FALSE(kit::PlanLanePath(kit::RoadGraph{}, from, {0, 0, 1}, {10, 0, 10}).ok());
}

// A real car on its wheels drives the way: it stays on the road, kerbs included, and gets there.
TEST_F(RoadChase, ACarTakesEachTurnAndReachesTheFarSide) {
  for (const TurnCase& c : kTurns) {
    SCOPED_TRACE(c.name);
    GameObject* car = ChaseCar();
    GameObject* goal = GameObject::Create("Goal");
    goal->transform().SetPosition(c.goal);
    driver->target = &goal->transform();
    float deepest = -1e9f;
    bool there = false;
    int steps = 0;
    for (; steps < 50 * 30 && !there; ++steps) {
      h.Step();
      deepest = std::max(deepest, OnBlocks(car->transform()));
      const glm::vec3 p = car->transform().position();
      there = driver->reached() && glm::dot(glm::vec2(p.x, p.z), c.beyond) > c.past;
    }
    EXPECT_TRUE(there) << "stood at " << car->transform().position().x << ","
                       << car->transform().position().z;
    EXPECT_LT(deepest, 0.0f) << "a wheel went over the kerb";
    EXPECT_EQ(driver->backOuts(), 0);
    Destroy(car);
    Destroy(goal);
    h.Step();
  }
}

// A car standing in its lane is braked for and passed on the other side, without touching it.
TEST_F(RoadChase, ACarStandingInTheLaneIsPassed) {
  GameObject* parked = GameObject::Create("Parked");
  parked->transform().SetPosition({1.6f, 0.7f, -12});
  parked->AddComponent<BoxCollider>()->SetSize({1.8f, 1.4f, 4.2f});
  GameObject* goal = GameObject::Create("Goal");
  goal->transform().SetPosition({8, 0, 35});
  GameObject* car = ChaseCar();
  driver->target = &goal->transform();
  float closest = 1e9f;
  const bool there = h.StepUntil(
      [&] {
        const glm::vec3 p = car->transform().position();
        if (std::abs(p.z - -12) < 4.3f) closest = std::min(closest, std::abs(p.x - 1.6f));
        return driver->reached() && p.z > 20;
      },
      50 * 30);
  EXPECT_TRUE(there) << "at " << car->transform().position().x << "," << car->transform().position().z;
  EXPECT_EQ(driver->backOuts(), 0) << "it never ran into it";
  EXPECT_GT(closest, 1.8f) << "passed with room";
  EXPECT_LT(OnBlocks(car->transform()), 0.0f);
}

// Nosed into a wall it backs out with the wheel turned and tries again; penned in where that
// cannot help, it calls itself stranded after ten seconds of trying. A car on its roof says so
// within a few seconds, without trying to reverse.
TEST_F(RoadChase, AStuckCarBacksOutAndAStrandedOneSaysSo) {
  GameObject* goal = GameObject::Create("Goal");
  goal->transform().SetPosition({8, 0, 35});
  auto wall = [](const glm::vec3& at, const glm::vec3& size) {
    GameObject* w = GameObject::Create("Wall");
    w->transform().SetPosition(at);
    w->AddComponent<BoxCollider>()->SetSize(size);
    return w;
  };
  std::vector<GameObject*> pen = {wall({1.6f, 1, -36.6f}, {6, 2, 1}), wall({1.6f, 1, -43.4f}, {6, 2, 1}),
                                  wall({-1.4f, 1, -40}, {1, 2, 8}), wall({4.6f, 1, -40}, {1, 2, 8})};
  GameObject* car = ChaseCar();
  driver->target = &goal->transform();
  bool reversed = false;
  h.StepUntil(
      [&] {
        if (driver->backingOut() && car->GetComponent<kit::CarController>()->forwardSpeed() < -1)
          reversed = true;
        return driver->backOuts() >= 2;
      },
      50 * 6);
  EXPECT_GE(driver->backOuts(), 2);
  EXPECT_TRUE(reversed) << "rolled backwards";
  h.StepGameSeconds(1);
  EXPECT_FALSE(driver->stranded()) << "too soon to give up";
  h.StepGameSeconds(6);
  EXPECT_TRUE(driver->stranded());
  Destroy(car);
  for (GameObject* w : pen) Destroy(w);

  GameObject* upset = ChaseCar({1.6f, 1.5f, -40}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  driver->target = &goal->transform();
  h.StepGameSeconds(1);
  EXPECT_FALSE(driver->stranded());
  h.StepGameSeconds(2.5);
  EXPECT_TRUE(driver->stranded());
  EXPECT_EQ(driver->backOuts(), 0) << "no reversing off a roof";
  Destroy(upset);
}

}  // namespace
