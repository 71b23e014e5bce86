/*
 * Drives agents through whole walks, frame by frame, and checks where they end up, how they move
 * on the way and what they log. The fixture installs a NavSystem in a Harness and builds the
 * walled world, and Spawn() puts an agent into it. A test then sets a destination, steps the
 * harness and reads the agent's state and its object's transform. Paths are worked out during the
 * steps, not inside SetDestination, so a path may still be pending right after the call. Tests
 * that loop over cases destroy their objects and step once before the next case.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <vector>

#include "NavTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"

using namespace engine;
using namespace nav_test;

namespace {

// Leaves out y, so a small height difference between the agent and the mesh does not count as
// distance from the goal.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Each test gets its own harness and mesh. The system is installed on the harness's engine, so h
// has to exist before nav is set and outlive its use.
class NavAgents : public ::testing::Test {
 protected:
  void SetUp() override {
    nav = NavSystem::Install(h.engine());
    // A failed build here is fatal, so gtest skips the test body instead of running it without a
    // mesh.
    ASSERT_TRUE(nav->Build(WallWorld()));
  }
  NavMeshAgent* Spawn(const glm::vec3& at, const char* name = "Walker") {
    GameObject* go = GameObject::Create(name);
    // The position comes before the component: an agent is placed on the mesh, or reported as too
    // far from it, as soon as it is added.
    go->transform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  Harness h;
  NavSystem* nav = nullptr;
};

TEST_F(NavAgents, ReachesItsGoalAndStopsThere) {
  struct Case {
    const char* what;
    glm::vec3 start, goal;
    float stoppingDistance;
  };
  const Case cases[] = {
      {"round the wall", {-5, 0, 5}, {5, 0, 5}, 0.0f},
      {"round the wall, stopping short", {-5, 0, 5}, {5, 0, 5}, 2.0f},
      {"across open ground", {-5, 0, -8}, {6, 0, -8}, 0.5f},
  };
  for (const Case& c : cases) {
    NavMeshAgent* agent = Spawn(c.start);
    agent->SetStoppingDistance(c.stoppingDistance);
    ASSERT_TRUE(agent->isOnNavMesh()) << c.what;
    ASSERT_TRUE(agent->SetDestination(c.goal)) << c.what;
    EXPECT_TRUE(agent->pathPending()) << c.what;

    Transform& t = agent->transform();
    bool throughWall = false;
    int moving = 0, facing = 0;
    // Waits for at most 1800 frames. The condition also gathers evidence as it goes, so a single
    // frame inside the wall is remembered after the agent has left it.
    const bool arrived = h.StepUntil(
        [&] {
          throughWall |= InsideWall(t.position());
          const glm::vec3 v = agent->velocity();
          // Slow frames are left out: a heading means little near standstill, and normalizing a
          // zero velocity would divide by zero. A dot product above 0.95 means facing within about
          // 18 degrees of the direction of travel.
          if (glm::length(v) > 1.0f) {
            ++moving;
            facing += glm::dot(t.forward(), glm::normalize(v)) > 0.95f;
          }
          // The pending check comes first because remainingDistance() reads 0 for an agent without
          // a path, which must not pass for an arrival.
          return !agent->pathPending() && agent->remainingDistance() <= c.stoppingDistance + 0.01f;
        },
        60 * 30);
    ASSERT_TRUE(arrived) << c.what << " ended at " << t.position().x << ", " << t.position().z;
    EXPECT_FALSE(throughWall) << c.what;
    // Turning takes a moment at the angular speed; the rest of the way it faces its velocity.
    EXPECT_GT(facing, moving * 3 / 4) << c.what;
    EXPECT_TRUE(agent->hasPath()) << c.what;
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete) << c.what;

    // Settled: it stays within its stopping distance and comes to rest.
    h.Step(60);
    const float d = FlatDistance(t.position(), c.goal);
    EXPECT_LE(d, c.stoppingDistance + 0.1f) << c.what;
    // With a stopping distance of 2 the agent has to rest between 1.7 and 2.1 m from the goal.
    // With 0 this lower bound is negative and only the upper one tells.
    EXPECT_GE(d, c.stoppingDistance - 0.3f) << c.what << ": it stops at the stopping distance, not beyond";
    EXPECT_LT(glm::length(agent->velocity()), 0.05f) << c.what;
    Destroy(&agent->gameObject());
    h.Step();
  }
}

TEST_F(NavAgents, StoppedAgentStaysPutAndResumes) {
  struct Case {
    const char* what;
    int framesBeforeStop;
  };
  const Case cases[] = {{"stopped before it set off", 0}, {"stopped at full speed", 90}};
  for (const Case& c : cases) {
    NavMeshAgent* agent = Spawn({-5, 0, -8});
    agent->SetDestination({8, 0, -8});
    // Zero frames leave the agent where it spawned, with its path not yet worked out; stopping
    // must not lose that path either.
    h.Step(c.framesBeforeStop);
    agent->SetIsStopped(true);
    // Taken right after the stop, so any coasting shows as a difference. Stopping holds the agent
    // at once, unlike ResetPath() below, after which it may brake first.
    const glm::vec3 held = agent->transform().position();
    h.Step(120);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 1e-3f) << c.what;
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f)) << c.what;
    EXPECT_TRUE(agent->hasPath()) << c.what << ": stopping keeps the path";

    agent->SetIsStopped(false);
    h.Step(30);
    EXPECT_GT(agent->transform().position().x, held.x + 0.5f) << c.what << ": resumes towards the goal";

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath()) << c.what;
    EXPECT_EQ(agent->remainingDistance(), 0.0f) << c.what;
    h.Step(60);  // brakes at its acceleration and stays
    const glm::vec3 rest = agent->transform().position();
    h.Step(30);
    EXPECT_LT(glm::distance(agent->transform().position(), rest), 1e-3f) << c.what;
    Destroy(&agent->gameObject());
    h.Step();
  }
}

// Slides its object at a constant velocity.
struct Slider : Behaviour {
  glm::vec3 velocity{0.0f};
  // Moves in world space, so a turned object would still slide along the given velocity, and
  // scales by the frame time to keep the speed the same at any frame rate.
  void Update() override { transform().Translate(velocity * Time::deltaTime(), Space::World); }
};

TEST_F(NavAgents, SteersRoundObstaclesInItsWay) {
  struct Case {
    const char* what;
    glm::vec3 start;
    glm::vec3 velocity;
  };
  const Case cases[] = {
      {"a crate in the way", {0, 0.75f, 0}, {0, 0, 0}},
      {"a cart crossing its path", {0, 0.75f, -3.0f}, {0, 0, 1.5f}},
  };
  for (const Case& c : cases) {
    // Replaces the fixture's walled mesh, since the wall would stand across the straight line from
    // x = -6 to 6.
    ASSERT_TRUE(nav->Build(OpenGround()));
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition(c.start);
    // The cart starts 3 m to the side and moves at 1.5 m/s, so its centre reaches the agent's line
    // z = 0 after 2 s.
    crate->AddComponent<Slider>()->velocity = c.velocity;
    crate->AddComponent<NavMeshObstacle>()->SetSize({2.0f, 1.5f, 1.0f});
    NavMeshAgent* agent = Spawn({-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));

    float closest = 1e9f;
    const bool arrived = h.StepUntil(
        [&] {
          const glm::vec3 p = agent->transform().position();
          const glm::vec3 q = crate->transform().position();
          // Distance from the agent's centre to the crate's footprint, using half the obstacle's
          // size. An offset of (1.3, 0.9) leaves (0.3, 0.4) and so 0.5 m; a centre inside the
          // crate gives 0.
          const glm::vec2 outside =
              glm::max(glm::abs(glm::vec2(p.x - q.x, p.z - q.z)) - glm::vec2(1.0f, 0.5f), 0.0f);
          closest = std::min(closest, glm::length(outside));
          return FlatDistance(p, {6, 0, 0}) < 0.1f;
        },
        60 * 20);
    ASSERT_TRUE(arrived) << c.what << " at " << agent->transform().position().x << ","
                         << agent->transform().position().z;
    // Half a radius of clearance allows the agent to graze the crate, but not to pass through it.
    EXPECT_GT(closest, agent->radius() * 0.5f) << c.what << ": the agent went through the crate";
    Destroy(crate);
    Destroy(&agent->gameObject());
    h.Step();
  }
}

TEST_F(NavAgents, WarpAndOutsideMovesRelocateTheAgent) {
  NavMeshAgent* agent = Spawn({-5, 0, -8});
  ASSERT_TRUE(agent->SetDestination({8, 0, -8}));
  h.Step(10);

  EXPECT_FALSE(agent->Warp({60, 0, 60})) << "no mesh there";
  // Being past x = -5 shows that the ten frames of walking were kept and the agent was not put
  // back at its start.
  EXPECT_GT(agent->transform().position().x, -5.0f) << "a failed warp leaves the agent where it was";

  ASSERT_TRUE(agent->Warp({-5, 0, 8}));
  EXPECT_LT(FlatDistance(agent->transform().position(), {-5, 0, 8}), 0.05f);
  EXPECT_LT(glm::length(agent->velocity()), 1e-4f);

  // A script moves the object by hand: the agent carries on from there, round the wall.
  agent->transform().SetPosition({-5, 0, 6});
  h.Step();
  EXPECT_LT(FlatDistance(agent->transform().position(), {-5, 0, 6}), 0.2f);
  bool throughWall = false;
  // No new destination is set: the goal given before the warp still holds. The straight line from
  // (-5, 6) to it would cross the wall near z = 0.6, so the agent needs a new path from where it
  // was put.
  ASSERT_TRUE(h.StepUntil(
      [&] {
        throughWall |= InsideWall(agent->transform().position());
        return FlatDistance(agent->transform().position(), {8, 0, -8}) < 0.1f;
      },
      60 * 30));
  EXPECT_FALSE(throughWall);
}

TEST_F(NavAgents, AgentsOffTheMeshAreReportedAndRefuseDestinations) {
  NavMeshAgent* agent = Spawn({50, 0, 50}, "Lost");
  EXPECT_TRUE(
      h.log().Has(LogLevel::Warning, "NavMeshAgent on 'Lost': not close enough to the navigation mesh"));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, -8}));
  EXPECT_TRUE(h.log().Has(
      LogLevel::Error,
      "NavMeshAgent on 'Lost': SetDestination needs an active agent placed on a navigation mesh"));
  const glm::vec3 before = agent->transform().position();
  h.Step(10);
  // Compared exactly: the agent must not write to the transform at all, not even a rounded copy of
  // the same position.
  EXPECT_EQ(agent->transform().position(), before) << "an agent off the mesh leaves its object alone";

  NavMeshAgent* onMesh = Spawn({-5, 0, -8});
  // This agent stands on the mesh, so the refusal can only come from the target, and it must leave
  // no path behind.
  EXPECT_FALSE(onMesh->SetDestination({80, 0, 80})) << "no mesh near the target";
  EXPECT_FALSE(onMesh->hasPath());
}

TEST_F(NavAgents, DisabledAgentLeavesTheCrowdAndRejoinsWhereItWasPut) {
  NavMeshAgent* agent = Spawn({-5, 0, -8});
  agent->SetDestination({8, 0, -8});
  h.Step(30);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  // Moved while disabled, so enabling the agent again has to read the transform afresh and not
  // return to where it left the crowd.
  const glm::vec3 parked{-2, 0, -9};
  agent->transform().SetPosition(parked);
  h.Step(30);
  EXPECT_EQ(agent->transform().position(), parked) << "a disabled agent does not move its object";

  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({8, 0, -8}));
  h.Step(30);
  EXPECT_GT(agent->transform().position().x, parked.x + 0.5f);
}

TEST_F(NavAgents, CrowdGrowsPastItsFirstSize) {
  std::vector<NavMeshAgent*> agents;
  // Ten rows of nine: x runs from -9 to -1 with i % 9, and z from -9 to 7.2 with the whole-number
  // division i / 9. For i = 89 that is (-1, 7.2).
  for (int i = 0; i < 90; ++i) {
    // West of the wall, a metre apart.
    agents.push_back(Spawn({-9.0f + static_cast<float>(i % 9), 0, -9.0f + static_cast<float>(i / 9) * 1.8f}));
  }
  // Checked after the last spawn, so agents added early must have kept their place while the crowd
  // grew around them.
  for (NavMeshAgent* a : agents) ASSERT_TRUE(a->isOnNavMesh());
  for (NavMeshAgent* a : agents)
    ASSERT_TRUE(a->SetDestination(a->transform().position() + glm::vec3(0, 0, 0.5f)));
  h.Step(5);
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->hasPath() || a->pathPending());
  EXPECT_EQ(nav->agentCount(), 90);
}

}  // namespace
