/*
 * Checks how police vehicles close in on a player: the chase car, which pulls up or comes straight
 * on, and the follower, which pushes or lets go. Each test builds its own PoliceGame, places a car
 * and its target, steps a set stretch of game time, then reads the components, the body and
 * sometimes the log. The chase car takes its player on its first frame, so the player must be on
 * foot, or replaced, before the car is stepped.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiTesting.h"
#include "game/police/AIVehicleChasePlayer.h"
#include "game/police/CarFollowPlayer.h"
#include "kit/traffic/RoadChaseDriver.h"
#include "tests/game/police/PoliceGame.h"

namespace {

using engine::GameObject;
using police_test::PoliceGame;

GameObject* PoliceCarAt(const glm::vec3& at) {
  return engine::Instantiate(engine::Resources::Load("Police/PoliceVehicleSimple"),
                             at + glm::vec3(0, 0.8f, 0), glm::quat(1, 0, 0, 0));
}

// On foot beside the start car, on the pavement.
void OnFoot(PoliceGame& g) {
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  g.h().StepSeconds(3.2);
  ASSERT_TRUE(g.player().activeInHierarchy());
}

// Within 9 m of a player on the mesh the car pulls up at once and lets out both officers; 1.4 s
// later its agent is off and its brakes are let go.
TEST(PoliceChaseTest, ACarNearThePlayerPullsUpAndReleasesTwoOfficers) {
  PoliceGame g;
  OnFoot(g);
  const glm::vec3 player = g.player().transform().position();
  engine::NavMeshHit road;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(player, 8, road, engine::kNavVehicleAreas));
  GameObject* car = PoliceCarAt(road.position);
  auto* chase = car->GetComponent<game::AIVehicleChasePlayer>();
  // The premise of the test: beyond stoppingDistance the car would not pull up at once. A road
  // point at most 8 m off plus the 0.8 m lift gives 8.8 m, just under the 9 m above.
  ASSERT_LE(glm::distance(car->transform().position(), player), chase->stoppingDistance);
  g.h().Step(2);
  EXPECT_EQ(chase->player.get(), &g.player().transform());
  ASSERT_TRUE(chase->stopped());
  EXPECT_EQ(g.game.log().Count("Distance is less"), 1);
  EXPECT_FALSE(chase->Driver->activeSelf());
  for (GameObject* officer : {chase->Police1.get(), chase->Police2.get()}) {
    ASSERT_NE(officer, nullptr);
    EXPECT_TRUE(officer->activeInHierarchy());
    EXPECT_EQ(officer->transform().parent(), nullptr) << "out of the car";
  }
  auto* body = car->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FLOAT_EQ(body->drag(), 30);
  EXPECT_FALSE(car->GetComponent<kit::RoadChaseDriver>()->enabled());
  // The component is already off here, yet the agent and the drag still change below, so those
  // delayed steps must not depend on its updates.
  EXPECT_FALSE(chase->enabled());
  // Half a second in, the agent is off but the brakes still hold; the next 1.0 s makes 1.5 s, just
  // past the release at 1.4 s.
  g.h().StepGameSeconds(0.5);
  EXPECT_FALSE(chase->agent->enabled());
  EXPECT_FLOAT_EQ(body->drag(), 30);
  g.h().StepGameSeconds(1.0);
  EXPECT_FLOAT_EQ(body->drag(), 0);
}

// A player nowhere near the mesh (high on a roof) is come at in a straight line, agent stopped.
TEST(PoliceChaseTest, APlayerOffTheMeshIsChasedStraight) {
  PoliceGame g;
  const glm::vec3 start = g.spawner().player()->position();
  engine::NavMeshHit road;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(start, 8, road, engine::kNavVehicleAreas));
  GameObject* roof = GameObject::Create("Roof");
  roof->transform().SetPosition(road.position + glm::vec3(30, 40.8f, 0));
  g.gm().Player = roof;  // what the car takes as the player on its first frame
  GameObject* car = PoliceCarAt(road.position);
  auto* chase = car->GetComponent<game::AIVehicleChasePlayer>();
  g.h().Step();
  ASSERT_EQ(chase->player.get(), &roof->transform());
  const float before = glm::distance(car->transform().position(), roof->transform().position());
  const int asked = g.game.log().Count("Player is not on Navmesh");
  g.h().Step(30);
  // The roof is 40.8 m above the road and the car spawned at 0.8 m, so taking (30, 40, 0) off the
  // roof gives the spawn point, and moved is the car's path since then.
  const glm::vec3 moved = car->transform().position() - (roof->transform().position() - glm::vec3(30, 40, 0));
  EXPECT_LT(glm::distance(car->transform().position(), roof->transform().position()), before - 3.0f);
  EXPECT_GT(moved.x, 3.0f) << "towards the roof";
  EXPECT_FALSE(chase->stopped());
  EXPECT_TRUE(chase->agent->isStopped());
  EXPECT_EQ(g.game.log().Count("Player is not on Navmesh"), asked + 30) << "asked every frame";
}

// The follower pushes only while the player is nearer than its follow distance.
TEST(PoliceChaseTest, TheFollowerLetsGoAtTenMetres) {
  PoliceGame g;
  struct Case {
    float distance;
    bool pushed;
  };
  int n = 0;
  // The limit itself counts as out of range: 9.5 m pushes, exactly 10.0 m does not.
  for (const Case c : {Case{9.5f, true}, Case{10.0f, false}, Case{10.5f, false}}) {
    SCOPED_TRACE(c.distance);
    // Objects of earlier cases stay in the scene, so each case gets its own spot 40 m further
    // along x: 500, 540, 580.
    const glm::vec3 at(500.0f + 40.0f * static_cast<float>(n++), 300, 500);
    GameObject* car = GameObject::Create("Follower");
    car->transform().SetPosition(at);
    car->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 4});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(at + glm::vec3(c.distance, 0, 0));
    auto* follow = car->AddComponent<game::CarFollowPlayer>();
    follow->player = &target->transform();
    g.h().Step(5);
    EXPECT_EQ(body->velocity().x > 0.1f, c.pushed) << body->velocity().x;
  }
}

}  // namespace
