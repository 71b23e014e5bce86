/*
 * Checks the things a level car drives into (gates, coins, resetters, the finish) and the
 * countdown, mostly by placing the car on the planned positions and stepping the physics. Results
 * are read from the shared game::Constants, the manager's reset point, the state of the touched
 * objects and the log. The checkpoint chain is built by hand in the main menu scene instead, and
 * the countdown format is tested as a plain function. Steps after each placement are needed, since
 * contacts are only noticed while the simulation runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/Checkpoint.h"
#include "game/level/CheckpointController.h"
#include "game/level/LookAtTarget.h"
#include "game/level/ReverseTimer.h"

using level_test::Level;
using level_test::Manager;
using level_test::PutCar;
using level_test::Requests;
using testing_support::GameFixture;

namespace {

engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }

// Drives into the level's gates in order, then three coins: 2 x 50 + 3 x 5.
TEST(Objectives, TwoCheckpointsAndThreeCoinsScore115AndMoveTheResetPoint) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 1, 60);
  const auto& plan = Level().plan;
  ASSERT_GE(plan.checkpoints.size(), 2u);
  ASSERT_GE(plan.coins.size(), 3u);
  // The totals below are absolute, so the score has to start from zero.
  EXPECT_EQ(game::Constants::checkpointScore, 0);
  for (int i = 0; i < 2; ++i) {
    PutCar(plan.checkpoints[static_cast<size_t>(i)].position,
           plan.checkpoints[static_cast<size_t>(i)].yawDegrees);
    game.h().Step(4);
    // Each gate pays 50 once although the car stays in it for four steps: 50 after the first, 100
    // after the second.
    EXPECT_EQ(game::Constants::checkpointScore, 50 * (i + 1));
    EXPECT_LT(glm::distance(Manager().resetPoint.position, plan.checkpoints[static_cast<size_t>(i)].position),
              0.01f);
    EXPECT_TRUE(game.h().Find("CheckpointText"));
  }
  // The passed gate is inert: collider off, both halves hidden.
  engine::GameObject* gate = game.h().FindIncludingInactive("Checkpoint0");
  EXPECT_FALSE(gate->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(gate->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(gate->transform().GetChild(1)->gameObject().activeSelf());
  // Three coins away from the gates, so each stop picks up one.
  std::vector<glm::vec3> apart;
  for (const glm::vec3& c : plan.coins) {
    // Only the two gates already passed are measured against; a coin has to be more than 8 units
    // from both.
    bool clear = glm::distance(c, plan.checkpoints[0].position) > 8 &&
                 glm::distance(c, plan.checkpoints[1].position) > 8;
    if (clear && apart.size() < 3) apart.push_back(c);
  }
  ASSERT_EQ(apart.size(), 3u);
  for (const glm::vec3& c : apart) {
    // PutCar adds 0.6 to the height, so the car ends up 0.4 below the coin's centre.
    PutCar(c - glm::vec3(0, 1, 0));
    game.h().Step(4);
  }
  EXPECT_EQ(game::Constants::checkpointScore, 115);
  int picked = 0;
  for (size_t i = 0; i < plan.coins.size(); ++i) {
    engine::GameObject* coin = Named("Coin" + std::to_string(i));
    ASSERT_NE(coin, nullptr);
    // A picked coin stays in the scene and can still be found by name; its disabled collider is
    // what marks it as taken.
    if (coin->GetComponent<engine::BoxCollider>()->enabled()) continue;
    ++picked;
    EXPECT_TRUE(coin->transform().GetChild(0)->gameObject().activeSelf());  // the pickup sparkle
    EXPECT_FALSE(coin->GetComponent<engine::MeshRenderer>()->enabled());
  }
  // Together with the score this shows that no stop swept up a neighbouring coin.
  EXPECT_EQ(picked, 3);
}

TEST(Objectives, AResetterBeforeAnyCheckpointPutsTheCarBackAtTheSpawn) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 1, 80);
  const auto& plan = Level().plan;
  ASSERT_FALSE(plan.resetters.empty());
  PutCar(plan.resetters.front().position, plan.resetters.front().yawDegrees);
  game.h().Step(4);
  // The tolerance is wide because the car may go on moving in the steps left after the reset.
  EXPECT_LT(glm::distance(Manager().currentCar->transform().position(), plan.spawn.position), 1.0f);
  EXPECT_EQ(game::Constants::checkpointScore, 0);
}

// The trigger clears and destroys the finish; a solid "FinishCollider" met afterwards does nothing.
TEST(Objectives, TheFinishClearsOnceAndASolidFinishAfterwardsDoesNothing) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 2, 1);
  const auto& plan = Level().plan;
  PutCar(plan.finish.position, plan.finish.yawDegrees);
  game.h().Step(4);
  EXPECT_TRUE(game::Constants::isLevelClear);
  EXPECT_EQ(Named("Finish"), nullptr);
  // The completion menu is requested with a delay in game time, so the count is taken after a
  // little more than a second.
  game.h().StepGameSeconds(1.1);
  EXPECT_EQ(Requests("Menus/PreLevelComplete"), 1);

  engine::GameObject* wall = engine::GameObject::Create("SolidFinish");
  wall->SetTag("FinishCollider");
  // The 6 by 1 by 6 box is centred just below the car's position, so the two overlap and a contact
  // is certain.
  wall->transform().SetPosition(Manager().currentCar->transform().position() + glm::vec3(0, -0.2f, 0));
  wall->AddComponent<engine::BoxCollider>()->SetSize({6, 1, 6});
  game.h().StepGameSeconds(1);
  EXPECT_NE(Named("SolidFinish"), nullptr);
  // The count is still the one from the real finish; a second clear would have raised it to 2.
  EXPECT_EQ(Requests("Menus/PreLevelComplete"), 1);
}

// Three gates, the arrow on each in turn; any body advances the chain.
TEST(Objectives, AChainOfThreeCheckpointsShowsOneGateAtATimeWithTheArrow) {
  GameFixture game(level_test::NoStartScene());
  ASSERT_TRUE(game.h().LoadScene("MainMenu"));
  std::vector<engine::GameObject*> gates;
  auto* host = engine::GameObject::Create("Chain");
  // Kept inactive while the gate list and the arrow are filled in, so the controller does not
  // start on a half-built chain.
  host->SetActive(false);
  auto* chain = host->AddComponent<game::CheckpointController>();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* g = engine::GameObject::Create("Gate" + std::to_string(i));
    // Gates stand 20 apart with boxes 4 wide, so the ball can never touch two at once.
    g->transform().SetPosition({20.0f * static_cast<float>(i), 0, 0});
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetTrigger(true);
    chain->CheckpointsList.emplace_back(g->AddComponent<game::Checkpoint>());
    gates.push_back(g);
  }
  engine::GameObject* arrow = engine::GameObject::Create("Arrow");
  chain->Arrow = arrow->AddComponent<game::LookAtTarget>();
  host->SetActive(true);
  game.h().Step(2);

  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->transform().SetPosition({0, 50, 0});
  ball->AddComponent<engine::SphereCollider>();
  auto* body = ball->AddComponent<engine::Rigidbody>();
  // Kinematic, so gravity cannot pull the ball down from its parking place through the gate at the
  // origin.
  body->SetKinematic(true);
  for (int i = 0; i < 3; ++i) {
    // In round i only gate i may be active; a failure prints the round and the gate, such as 12
    // for round 1, gate 2.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(gates[static_cast<size_t>(j)]->activeSelf(), i == j) << i << j;
    EXPECT_EQ(chain->Arrow->target.get(), &gates[static_cast<size_t>(i)]->transform());
    EXPECT_TRUE(arrow->activeSelf());
    ball->transform().SetPosition(gates[static_cast<size_t>(i)]->transform().position());
    game.h().Step(4);
    // Parked high above the gates again, so the next round starts with the ball touching none of
    // them.
    ball->transform().SetPosition({0, 50, 0});
    game.h().Step(2);
  }
  for (engine::GameObject* g : gates) EXPECT_FALSE(g->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
  // Three entries for the whole chain, so staying inside a gate for four steps adds no more.
  EXPECT_EQ(game.log().Count("Activate"), 3);
}

// The text shows the remaining time plus one second, cut to whole seconds: 900 gives 901, or
// 15:01, while one frame less gives 900.98, or 15:00. In the same way 59.5 becomes 60.5 and reads
// 01:00. Just below zero it reads 00:00.
TEST(Objectives, TheCountdownReadsOneSecondAhead) {
  const std::pair<float, const char*> cases[] = {{900.0f, "15:01"}, {900.0f - 1.0f / 60.0f, "15:00"},
                                                 {0.4f, "00:01"},   {0.5f, "00:01"},
                                                 {59.5f, "01:00"},  {-0.01f, "00:00"}};
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(game::CountdownText(seconds), shown) << seconds;
}

TEST(Objectives, TheLevelCountdownStartsAtItsFullTimeAndFailsOnce) {
  GameFixture game(level_test::NoStartScene());
  level_test::StartLevel(game, 4, 1);
  const float full = Level().plan.countdown;
  auto* timer = Manager().Levels[0]->GetComponent<game::ReverseTimer>();
  // StartLevel has already stepped two frames of 1/60 s, and the timer has counted both.
  EXPECT_EQ(timer->timeText->text, game::CountdownText(full - 2.0f / 60.0f));
  timer->timeRemaining = 0.001f;
  game.h().Step(1);  // brings it to zero or below
  // The frame that crosses zero only updates the text; the failure is logged on a later one.
  EXPECT_FALSE(game.log().Has("Time has run out!"));
  const std::string last = timer->timeText->text;
  game.h().Step(3);
  EXPECT_EQ(game.log().Count("Time has run out!"), 1);
  // The text stays frozen once time is out, and the three extra steps log the failure only once.
  EXPECT_EQ(timer->timeText->text, last);
}

}  // namespace
