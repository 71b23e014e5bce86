/*
 * Runs small scenes through the engine's physics steps and checks which contact callbacks arrive,
 * on which object, in which step and with what data. A test builds its scene from helper calls,
 * advances it with h.Step and reads the result from ContactLog components, which record what their
 * object hears and can also write to a shared journal or run a hook named then. The tests go from
 * triggers and collisions to contacts that are switched off, objects destroyed inside callbacks,
 * and scene loads. Loops that build objects for each case share one world, so they destroy them
 * before the next round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {

// ------------------------------------------------------------------------------------------------
// Triggers
// ------------------------------------------------------------------------------------------------
struct PassCase {
  const char* name;
  // Builds the 2 m cube "gate" at the origin and returns the 0.5 m ball "ball" at x = -4, which
  // is then carried along +x at 5 m/s.
  std::function<GameObject*()> build;
};

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// A 2 m cube centred on the origin spans x from -1 to 1, the faces that the limits below are
// worked out from. The log is added here, so callers fetch it with GetComponent.
GameObject* Gate(bool trigger) {
  GameObject* gate = Place("gate", glm::vec3(0));
  AddBox(gate, glm::vec3(2), trigger);
  gate->AddComponent<ContactLog>();
  return gate;
}

TEST_P(TriggerPassTest, EnterAndExitOncePerPassAtRealOverlap) {
  GameObject* ball = GetParam().build();
  ContactLog* ballLog = ball->AddComponent<ContactLog>();
  ContactLog* gateLog = GameObject::Find("gate")->GetComponent<ContactLog>();
  // The ball covers 10 m at 5 m/s, so 100 steps are 2 s and one step is 0.02 s, or 0.1 m of
  // travel.
  h.Step(100);
  EXPECT_NEAR(ball->transform().position().x, 6, 0.01f);
  for (ContactLog* log : {ballLog, gateLog}) {
    SCOPED_TRACE(log->name());
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    // The shapes overlap while the ball's centre is between x = -1.5 and 1.5. That is 3 m at 0.1 m
    // a step, about 30 steps, and 25 leaves some slack.
    EXPECT_GE(log->Count("TriggerStay"), 25);
    EXPECT_EQ(log->Count("CollisionEnter"), 0);
  }
  EXPECT_EQ(ballLog->First("TriggerEnter")->other, "gate");
  EXPECT_EQ(gateLog->First("TriggerEnter")->other, "ball");
  // Entered once the shapes overlap (ball's surface past x = -1), not while only bounds did.
  const float enteredAt = ballLog->First("TriggerEnter")->ownPosition.x;
  // Touch is at -1 for the gate's face less 0.5 for the radius. The 0.2 m above it allows two
  // steps of travel, and 1e-3 covers rounding.
  EXPECT_GE(enteredAt, -1.5f);
  EXPECT_LE(enteredAt, -1.5f + 0.2f + 1e-3f);
  // Left once the ball was wholly out.
  const float leftAt = ballLog->First("TriggerExit")->ownPosition.x;
  EXPECT_GE(leftAt, 1.5f);
  EXPECT_LE(leftAt, 1.5f + 0.2f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassTest,
                         ::testing::Values(PassCase{"dynamic_ball_through_static_trigger",
                                                    [] {
                                                      Gate(true);
                                                      GameObject* ball = Place("ball", glm::vec3(-4, 0, 0));
                                                      AddSphere(ball, 0.5f);
                                                      Rigidbody* body = AddBody(ball);
                                                      // With gravity on, the ball would drop about 1.2 m
                                                      // in the 0.5 s it needs to reach the gate.
                                                      body->SetUseGravity(false);
                                                      body->SetVelocity(glm::vec3(5, 0, 0));
                                                      return ball;
                                                    }},
                                           PassCase{"kinematic_ball_through_static_trigger",
                                                    [] {
                                                      Gate(true);
                                                      GameObject* ball = Place("ball", glm::vec3(-4, 0, 0));
                                                      AddSphere(ball, 0.5f);
                                                      AddBody(ball, 1, true);
                                                      ball->AddComponent<Mover>()->velocity =
                                                          glm::vec3(5, 0, 0);
                                                      return ball;
                                                    }},
                                           PassCase{"trigger_ball_through_static_solid",
                                                    [] {
                                                      // The gate is solid here and the ball is the
                                                      // trigger. One trigger in the pair is enough to turn
                                                      // the contact into trigger callbacks and let the
                                                      // ball through.
                                                      Gate(false);
                                                      GameObject* ball = Place("ball", glm::vec3(-4, 0, 0));
                                                      AddSphere(ball, 0.5f, true);
                                                      Rigidbody* body = AddBody(ball);
                                                      body->SetUseGravity(false);
                                                      body->SetVelocity(glm::vec3(5, 0, 0));
                                                      return ball;
                                                    }}),
                         [](const ::testing::TestParamInfo<PassCase>& param) {
                           // GoogleTest builds the test's name from this, so each name must be
                           // unique and hold just letters, digits and underscores.
                           return std::string(param.param.name);
                         });

TEST_F(PhysicsTest, TriggerIgnoresMereBoundingBoxOverlap) {
  // A thin plank along the diagonal: its bounds cover a wide square its shape mostly leaves empty.
  GameObject* plank = Place("plank", glm::vec3(0));
  plank->transform().SetEulerAngles(glm::vec3(0, 0, 45));
  AddBox(plank, glm::vec3(6, 0.1f, 1), true);
  ContactLog* log = plank->AddComponent<ContactLog>();
  const glm::vec3 normal(-std::sqrt(0.5f), std::sqrt(0.5f), 0);
  struct Case {
    const char* name;
    glm::vec3 position;
    int enters;
  };
  // The surfaces touch when the ball's centre is 0.05 (half thickness) + 0.3 (radius) = 0.35 m
  // from the plank's middle, so 0.355 misses and 0.345 overlaps. The first position is inside the
  // bounds, which reach about 2.16 m each way, yet about 2.12 m from the plank's centre line.
  const Case cases[] = {
      {"corner of the bounds", glm::vec3(1.5f, -1.5f, 0), 0},
      {"5 mm from the surface", normal * (0.05f + 0.3f + 0.005f), 0},
      {"5 mm into the surface", normal * (0.05f + 0.3f - 0.005f), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->contacts.clear();
    GameObject* ball = Place("ball", c.position);
    AddSphere(ball, 0.3f);
    // Kinematic, so gravity does not move a ball whose place matters to the millimetre.
    AddBody(ball, 1, true);
    h.Step(10);
    EXPECT_EQ(log->Count("TriggerEnter"), c.enters);
    DestroyImmediate(ball);
  }
}

// ------------------------------------------------------------------------------------------------
// Collisions
// ------------------------------------------------------------------------------------------------
// Kinematic traffic must notice what it drives into: another kinematic body (a car, a walking
// person) reports a contact both ways and is not pushed; static scenery costs no contact at all.
TEST_F(PhysicsTest, KinematicBodiesHearOfEachOtherButNotOfStaticScenery) {
  struct Case {
    const char* name;
    bool gateHasBody;
    int enters;
  } const cases[] = {
      {"kinematic ball through a kinematic box", true, 1},
      {"kinematic ball through a static box", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* gate = Gate(false);
    if (c.gateHasBody) AddBody(gate, 1, true);
    ContactLog* gateLog = gate->GetComponent<ContactLog>();
    GameObject* ball = Place("ball", glm::vec3(-4, 0, 0));
    AddSphere(ball, 0.5f);
    AddBody(ball, 1, true);
    ball->AddComponent<Mover>()->velocity = glm::vec3(5, 0, 0);
    ContactLog* ballLog = ball->AddComponent<ContactLog>();
    h.Step(100);
    EXPECT_NEAR(ball->transform().position().x, 6, 0.01f) << "nothing pushed the ball aside";
    EXPECT_NEAR(gate->transform().position().x, 0, 0.01f);
    EXPECT_EQ(ballLog->Count("CollisionEnter"), c.enters);
    EXPECT_EQ(gateLog->Count("CollisionEnter"), c.enters);
    EXPECT_EQ(ballLog->Count("CollisionExit"), c.enters);
    DestroyImmediate(ball);
    DestroyImmediate(gate);
  }
}

// A person carried by navigation gives way to a car (it hears of the car and falls) but stands
// firm against another person.
TEST_F(PhysicsTest, KinematicBodyGivesWayOnlyToHeavyDynamicBodies) {
  struct Case {
    const char* name;
    // Compared with the 300 given to SetGivesWayTo below: 1000 is above it and passes, 70 is below
    // it and is stopped.
    float mass;
    bool passes;
  } const cases[] = {
      {"car", 1000, true},
      {"person", 70, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* gate = Gate(false);
    AddBody(gate, 1, true)->SetGivesWayTo(300);
    GameObject* ball = Place("ball", glm::vec3(-4, 0, 0));
    AddSphere(ball, 0.5f);
    Rigidbody* body = AddBody(ball, c.mass);
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(5, 0, 0));
    h.Step(100);
    // A ball that passes freely ends near x = 6, and one that is stopped stays on the gate's near
    // side, at about -1.5 or less, so 3 tells them apart with room to spare.
    EXPECT_EQ(ball->transform().position().x > 3, c.passes) << ball->transform().position().x;
    EXPECT_EQ(gate->GetComponent<ContactLog>()->Count("CollisionEnter"), 1);
    DestroyImmediate(ball);
    DestroyImmediate(gate);
  }
}

TEST_F(PhysicsTest, CollisionsCarryRelativeVelocityNormalAndPoints) {
  GameObject* floor = Floor();
  ContactLog* floorLog = floor->AddComponent<ContactLog>();
  // The radius of 0.5 puts the ball's underside at y = 5, so it falls 5 m to the floor's top at 0.
  GameObject* ball = Place("ball", glm::vec3(0, 5.5f, 0));
  SphereCollider* ballCollider = AddSphere(ball, 0.5f);
  Rigidbody* body = AddBody(ball, 2);
  ContactLog* ballLog = ball->AddComponent<ContactLog>();
  h.Step(150);
  // A free fall of 5 m ends at sqrt(98.1), about 9.9 m/s. For the 2 kg ball that is a momentum of
  // about 19.8 kg m/s, half of which the impulse check below asks for.
  const float impact = std::sqrt(2 * 9.81f * 5);

  struct Side {
    const char* name;
    ContactLog* log;
    float sign;  // +1: the ball's view, -1: the floor's
    const char* other;
  };
  for (const Side& side : {Side{"ball", ballLog, 1, "Floor"}, Side{"floor", floorLog, -1, "ball"}}) {
    SCOPED_TRACE(side.name);
    // Resting for two seconds does not flicker between exit and enter.
    ASSERT_EQ(side.log->Count("CollisionEnter"), 1);
    EXPECT_EQ(side.log->Count("CollisionExit"), 0);
    EXPECT_GT(side.log->Count("CollisionStay"), 10);
    const Contact& enter = *side.log->First("CollisionEnter");
    EXPECT_EQ(enter.other, side.other);
    const Collision& c = enter.collision;
    // Relative velocity is the other's minus the receiver's. For the ball that is 0 - (-9.9) =
    // +9.9, for the floor -9.9. One step of gravity adds about 0.2 m/s, so 0.6 allows for where in
    // a step the impact falls.
    EXPECT_NEAR(c.relativeVelocity.y, side.sign * impact, 0.6f);
    EXPECT_NEAR(glm::length(glm::vec2(c.relativeVelocity.x, c.relativeVelocity.z)), 0, 1e-3f);
    ASSERT_GE(c.contactCount(), 1);
    for (const ContactPoint& p : c.contacts) {
      // Normals point towards the object that receives the callback, so up for the ball and down
      // for the floor.
      EXPECT_GT(p.normal.y * side.sign, 0.99f);
      EXPECT_NEAR(p.point.y, 0, 0.15f);
      EXPECT_LE(p.separation, 0.01f);
    }
    // The solver pushed the ball up and the floor down.
    EXPECT_GT(c.impulse.y * side.sign, 0.5f * 2 * impact);
  }
  EXPECT_EQ(ballLog->First("CollisionEnter")->collision.rigidbody, nullptr);
  EXPECT_EQ(floorLog->First("CollisionEnter")->collision.rigidbody.get(), body);
  EXPECT_EQ(floorLog->First("CollisionEnter")->collision.collider.get(), ballCollider);
  EXPECT_EQ(floorLog->First("CollisionEnter")->collision.contacts[0].otherCollider, ballCollider);

  // Thrown up, the ball leaves the floor once, with an exit on both sides.
  body->AddForce(glm::vec3(0, 5, 0), ForceMode::VelocityChange);
  // At 5 m/s the ball would need about 1 s to come down again. Ten steps are 0.2 s, so it is still
  // in the air and no second landing mixes in.
  h.Step(10);
  for (ContactLog* log : {ballLog, floorLog}) {
    ASSERT_EQ(log->Count("CollisionExit"), 1);
    EXPECT_EQ(log->First("CollisionExit")->collision.contactCount(), 0);
  }
}

TEST_F(PhysicsTest, ContactsReachTheColliderObjectAndItsBodyObject) {
  GameObject* floor = Floor();
  ContactLog* floorLog = floor->AddComponent<ContactLog>();
  GameObject* cart = Place("cart", glm::vec3(0, 2, 0));
  Rigidbody* body = AddBody(cart);
  ContactLog* cartLog = cart->AddComponent<ContactLog>();
  // The cart has no collider of its own; the bumper's box is what lands, centred 0.5 m below the
  // cart's origin. Whatever the cart's log hears has come through a child.
  GameObject* bumper = Place("bumper", glm::vec3(0, -0.5f, 0), &cart->transform());
  bumper->SetTag("Bumper");
  BoxCollider* bumperBox = AddBox(bumper, glm::vec3(1));
  ContactLog* bumperLog = bumper->AddComponent<ContactLog>();
  GameObject* sensor = Place("sensor", glm::vec3(0, 2, 0), &cart->transform());
  AddSphere(sensor, 0.5f, true);
  ContactLog* sensorLog = sensor->AddComponent<ContactLog>();
  // The sensor's underside starts at 2 + 2 - 0.5 = 3.5, just level with the beacon's top at 3 +
  // 0.5. The fall of 1 m until the bumper lands carries it well inside.
  GameObject* beacon = Place("beacon", glm::vec3(0, 3, 0));
  AddBox(beacon, glm::vec3(1), true);
  h.Step(60);

  EXPECT_EQ(bumperLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(cartLog->Count("CollisionEnter"), 1);
  ASSERT_EQ(floorLog->Count("CollisionEnter"), 1);
  const Collision& seen = floorLog->First("CollisionEnter")->collision;
  // Tags are read off the collider's object; the body is the parent's.
  EXPECT_TRUE(seen.gameObject().CompareTag("Bumper"));
  EXPECT_EQ(seen.collider.get(), bumperBox);
  EXPECT_EQ(seen.rigidbody.get(), body);
  // The trigger child rides with the body into the beacon; both objects hear it.
  EXPECT_EQ(sensorLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(cartLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(cartLog->First("TriggerEnter")->other, "beacon");
  // A body's own trigger never reports its own colliders.
  for (const Contact& c : sensorLog->contacts) EXPECT_NE(c.other, "bumper");
}

// ------------------------------------------------------------------------------------------------
// Switching things off, and callbacks that change the scene
// ------------------------------------------------------------------------------------------------
struct OffCase {
  const char* name;
  std::function<void(GameObject* ball, GameObject* gate)> off;
  // Undoes off, after which a second enter is expected on both sides. Left empty where the ball is
  // gone or has already been switched back on.
  std::function<void(GameObject* ball, GameObject* gate)> on;  // may be empty
  // Enters counted since the start of the round, not since off: 1 is the original contact alone, 2
  // means a new one followed without on being called.
  int entersAfterOff = 1;
};

TEST_F(PhysicsTest, SwitchingOffAContactSendsNoExit) {
  const OffCase cases[] = {
      {"ball collider disabled",
       [](GameObject* b, GameObject*) { b->GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject* b, GameObject*) { b->GetComponent<Collider>()->SetEnabled(true); }},
      {"ball deactivated", [](GameObject* b, GameObject*) { b->SetActive(false); },
       [](GameObject* b, GameObject*) { b->SetActive(true); }},
      {"gate collider disabled",
       [](GameObject*, GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject*, GameObject* g) { g->GetComponent<Collider>()->SetEnabled(true); }},
      {"ball destroyed", [](GameObject* b, GameObject*) { Destroy(b); }, nullptr},
      {"gate deactivated", [](GameObject*, GameObject* g) { g->SetActive(false); },
       [](GameObject*, GameObject* g) { g->SetActive(true); }},
      // Off and on again between two steps: still a fresh contact.
      {"ball collider toggled",
       [](GameObject* b, GameObject*) {
         b->GetComponent<Collider>()->SetEnabled(false);
         b->GetComponent<Collider>()->SetEnabled(true);
       },
       nullptr, 2},
  };
  for (bool triggerGate : {true, false}) {
    for (const OffCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (triggerGate ? " in a trigger" : " on a solid"));
      // Both logs write into this one list, as lines such as gate:TriggerEnter:ball. They keep a
      // pointer to it, so the objects must be gone before the round ends.
      std::vector<std::string> journal;
      GameObject* gate = Place("gate", glm::vec3(0, -1, 0));
      AddBox(gate, glm::vec3(2), triggerGate);
      gate->AddComponent<ContactLog>()->journal = &journal;
      // The gate's cube spans y from -2 to 0. A ball in a trigger sits at its centre, -1; on a
      // solid it rests on top, at 0 + 0.5.
      GameObject* ball = Place("ball", glm::vec3(0, triggerGate ? -1.0f : 0.5f, 0));
      AddSphere(ball, 0.5f);
      // Kinematic in the trigger, where nothing would hold the ball up; dynamic on the solid,
      // where gravity keeps it resting.
      AddBody(ball, 1, triggerGate);
      ball->AddComponent<ContactLog>()->journal = &journal;
      const std::string kind = triggerGate ? "Trigger" : "Collision";
      h.Step(5);
      ASSERT_EQ(std::count(journal.begin(), journal.end(), "gate:" + kind + "Enter:ball"), 1);
      c.off(ball, gate);
      h.Step(5);
      for (const std::string& line : journal) EXPECT_EQ(line.find("Exit"), std::string::npos) << line;
      EXPECT_EQ(std::count(journal.begin(), journal.end(), "gate:" + kind + "Enter:ball"), c.entersAfterOff);
      if (c.on) {
        c.on(ball, gate);
        h.Step(3);
        // The journal is not cleared, so 2 is the enter before off plus the fresh one after on.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "gate:" + kind + "Enter:ball"), 2);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "ball:" + kind + "Enter:gate"), 2);
      }
      DestroyImmediate(gate);
      // One case has destroyed the ball, which leaves the pointer dangling, so it is looked up by
      // name.
      if (GameObject* left = GameObject::FindIncludingInactive("ball")) DestroyImmediate(left);
    }
  }
}

struct DestroyCase {
  const char* name;
  bool coinsDestroyPlayer;  // else the player destroys the coins
  bool immediate;
  bool selfDestruct;                 // the player destroys itself
  std::vector<std::string> journal;  // sorted
};

TEST_F(PhysicsTest, DestroyingObjectsInsideContactCallbacksIsSafe) {
  const DestroyCase cases[] = {
      {"player destroys coins at frame end",
       false,
       false,
       false,
       {"coin1:TriggerEnter:player", "coin2:TriggerEnter:player", "player:TriggerEnter:coin1",
        "player:TriggerEnter:coin2"}},
      // The coins' own callbacks come after the player's and find them gone.
      {"player destroys coins at once",
       false,
       true,
       false,
       {"player:TriggerEnter:coin1", "player:TriggerEnter:coin2"}},
      {"coins destroy player at frame end",
       true,
       false,
       false,
       {"coin1:TriggerEnter:player", "coin2:TriggerEnter:player", "player:TriggerEnter:coin1",
        "player:TriggerEnter:coin2"}},
      // Destroyed at frame end, it still hears the rest of the step.
      {"player destroys itself",
       false,
       false,
       true,
       {"coin1:TriggerEnter:player", "coin2:TriggerEnter:player", "player:TriggerEnter:coin1",
        "player:TriggerEnter:coin2"}},
  };
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> journal;
    GameObject* player = Place("player", glm::vec3(-3, 0, 0));
    AddSphere(player, 0.5f);
    Rigidbody* body = AddBody(player);
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(5, 0, 0));
    ContactLog* playerLog = player->AddComponent<ContactLog>();
    playerLog->journal = &journal;
    for (const char* name : {"coin1", "coin2"}) {
      // Both coins stand in the same place, so the player meets them in the same step, and the
      // first callback can affect a contact that is still waiting to be sent.
      GameObject* coin = Place(name, glm::vec3(0));
      AddBox(coin, glm::vec3(1), true);
      ContactLog* log = coin->AddComponent<ContactLog>();
      log->journal = &journal;
      if (c.coinsDestroyPlayer) {
        log->then = [&c](const Contact&, Collider* other) {
          if (c.immediate) {
            DestroyImmediate(&other->gameObject());
          } else {
            Destroy(&other->gameObject());
          }
        };
      }
    }
    if (!c.coinsDestroyPlayer) {
      playerLog->then = [&c, player](const Contact&, Collider* other) {
        GameObject* target = c.selfDestruct ? player : &other->gameObject();
        if (c.immediate) {
          DestroyImmediate(target);
        } else {
          Destroy(target);
        }
      };
    }
    // The player reaches the coins at x = -1 after 2 m, about 20 steps. The other 40 give a wrong
    // late callback time to show up.
    h.Step(60);
    std::vector<std::string> got = journal;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.journal);
    EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0) << h.log().Dump();
    EXPECT_EQ(GameObject::Find(c.coinsDestroyPlayer || c.selfDestruct ? "player" : "coin1"), nullptr);
    for (const char* name : {"player", "coin1", "coin2"}) {
      if (GameObject* go = GameObject::Find(name)) DestroyImmediate(go);
    }
  }
}

TEST_F(PhysicsTest, CoinsDestroyingThePlayerAtOnceStopTheRestOfItsContacts) {
  std::vector<std::string> journal;
  GameObject* player = Place("player", glm::vec3(-3, 0, 0));
  AddSphere(player, 0.5f);
  Rigidbody* body = AddBody(player);
  body->SetUseGravity(false);
  body->SetVelocity(glm::vec3(5, 0, 0));
  player->AddComponent<ContactLog>()->journal = &journal;
  for (const char* name : {"coin1", "coin2"}) {
    GameObject* coin = Place(name, glm::vec3(0));
    AddBox(coin, glm::vec3(1), true);
    ContactLog* log = coin->AddComponent<ContactLog>();
    log->journal = &journal;
    log->then = [](const Contact&, Collider* other) { DestroyImmediate(&other->gameObject()); };
  }
  h.Step(60);
  // Whichever coin came first took the player; the other pair was dropped unsent.
  ASSERT_EQ(journal.size(), 2u);
  // Takes what follows the last colon: player:TriggerEnter:coin2 gives coin2. The player's line
  // comes first in the journal, since its callback runs before the coin's, whose hook then
  // destroys it.
  const std::string coin = journal[0].substr(journal[0].rfind(':') + 1);
  EXPECT_EQ(journal[0], "player:TriggerEnter:" + coin);
  EXPECT_EQ(journal[1], coin + ":TriggerEnter:player");
  EXPECT_EQ(GameObject::Find("player"), nullptr);
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0) << h.log().Dump();
}

TEST_F(PhysicsTest, ChangesMadeInsideACallbackApplyAfterTheDispatch) {
  GameObject* gate = Place("gate", glm::vec3(0));
  BoxCollider* gateBox = AddBox(gate, glm::vec3(2), true);
  ContactLog* gateLog = gate->AddComponent<ContactLog>();
  GameObject* far = Place("far gate", glm::vec3(20, 0, 0));
  AddBox(far, glm::vec3(2), true);
  GameObject* probe = Place("probe", glm::vec3(20, 0, 0));
  AddSphere(probe, 0.3f);
  AddBody(probe, 1, true);
  ContactLog* probeLog = probe->AddComponent<ContactLog>();
  // Switched off before the first step, so the probe makes no contact although it already stands
  // in the far gate.
  probe->SetActive(false);

  GameObject* ball = Place("ball", glm::vec3(-10, 0, 0));
  AddSphere(ball, 0.5f);
  AddBody(ball, 1, true);
  ContactLog* ballLog = ball->AddComponent<ContactLog>();
  // The gate's first callback switches itself off and wakes the probe inside the far gate.
  gateLog->then = [&](const Contact& c, Collider*) {
    if (c.kind != "TriggerEnter") return;
    gateBox->SetEnabled(false);
    probe->SetActive(true);
  };
  h.Step(2);
  // The jump lands the ball in the gate within one step, so its enter and the gate's are collected
  // together and sent in the same dispatch.
  ball->transform().SetPosition(glm::vec3(0));
  h.Step();
  const uint64_t step = world.stepCount();
  // The contact collected before the change still reaches the ball.
  ASSERT_EQ(ballLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(ballLog->First("TriggerEnter")->step, step);
  // The probe joined the world for the next step, not this dispatch.
  EXPECT_EQ(probeLog->Count("TriggerEnter"), 0);
  h.Step();
  ASSERT_EQ(probeLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(probeLog->First("TriggerEnter")->step, step + 1);
  h.Step(5);
  // The ball still stands where the gate was, but the gate's collider is off, so neither an exit
  // nor a stay may follow.
  EXPECT_EQ(ballLog->Count("TriggerExit"), 0);
  EXPECT_EQ(ballLog->Count("TriggerStay"), 0);
}

// ------------------------------------------------------------------------------------------------
// Scenes
// ------------------------------------------------------------------------------------------------
TEST_F(PhysicsTest, SceneLoadClearsTheSceneAndKeepsSurvivorsSimulated) {
  // Filled in when the scene is built and used again after the next load, which works because the
  // box is marked to survive it.
  GameObject* keptBox = nullptr;
  ContactLog* keptLog = nullptr;
  h.RegisterScene("MainMenu", [&] {
    Floor("scene floor");
    GameObject* box = Place("scene box", glm::vec3(0, 3, 0));
    AddBox(box, glm::vec3(1));
    AddBody(box);
    // 100 m off to the side, so the objects that survive touch nothing of the scene that gets
    // unloaded.
    GameObject* keptFloor = Place("kept floor", glm::vec3(100, -0.5f, 0));
    AddBox(keptFloor, glm::vec3(10, 1, 10));
    DontDestroyOnLoad(keptFloor);
    keptBox = Place("kept box", glm::vec3(100, 3, 0));
    AddBox(keptBox, glm::vec3(1));
    AddBody(keptBox);
    keptLog = keptBox->AddComponent<ContactLog>();
    DontDestroyOnLoad(keptBox);
  });
  h.RegisterScene("ModeScene1", [] {
    // Straight above the kept box, so the new scene's body has to come to rest on a survivor.
    GameObject* box = Place("new box", glm::vec3(100, 6, 0));
    AddBox(box, glm::vec3(1));
    AddBody(box);
  });
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  h.Step(100);
  ASSERT_EQ(world.colliderCount(), 4u);
  ASSERT_EQ(keptLog->Count("CollisionEnter"), 1);

  ASSERT_TRUE(h.LoadScene("ModeScene1"));
  // Counted before another step, so the load itself must have done the work: 4 colliders less the
  // scene's floor and box plus the new box make 3, and the kept and new boxes are the 2 bodies.
  EXPECT_EQ(world.colliderCount(), 3u);
  EXPECT_EQ(world.bodyCount(), 2u);
  h.Step(100);
  // The survivor still rests on the surviving floor, without a second enter or any exit...
  EXPECT_NEAR(keptBox->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(keptLog->Count("CollisionExit"), 0);
  // ...and the new scene's box lands on it.
  EXPECT_EQ(keptLog->Count("CollisionEnter"), 2);
  // The floor's top is at 0 and the kept box is 1 m high, so a 1 m box on top of it has its centre
  // at 1.5.
  EXPECT_NEAR(GameObject::Find("new box")->transform().position().y, 1.5f, 0.05f);
}

}  // namespace
