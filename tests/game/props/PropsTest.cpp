/*
 * Exercises small scene props: doors, breakable objects, a damage volume and three components that
 * react to time or to a collider. Most tests build a bare object, add the component, step the
 * harness and read animator flags, active states or log lines. Frames are as long as physics
 * steps, so a count of steps is also a length of simulated time. The door and breaking tests are
 * parameterised by the tag of the body that arrives, because the tag decides the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/props/AutoDisabler.h"
#include "game/props/BreakableObj.h"
#include "game/props/ChairDoors.h"
#include "game/props/CollisionDetection.h"
#include "game/props/DestroyByme.h"
#include "game/props/GameObj.h"
#include "game/props/LiftDoor.h"
#include "game/state/AudioManager.h"

namespace {

using engine::GameObject;

engine::HarnessOptions StepFrames() {
  engine::HarnessOptions o;
  o.frameTime = 0.02;  // one physics step a frame
  return o;
}

class PropScene : public ::testing::Test {
 protected:
  engine::Harness h{StepFrames()};
  // Declared after the harness because its initialiser calls h.engine(); swapping the two members
  // would use the harness before it is constructed.
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(h.engine());
};

// Builds a controller with the given flags and a single idle state without transitions. A flag
// that a prop sets therefore has no state change to drive, and the tests read the flag itself.
std::shared_ptr<const engine::AnimatorController> BoolsController(std::vector<std::string> bools) {
  auto c = std::make_shared<engine::AnimatorController>();
  for (std::string& b : bools) c->AddBool(std::move(b));
  c->AddLayer("Base").AddState("Idle", 1);
  return c;
}

// A kinematic box that a test walks through the scene.
GameObject* Walker(const char* tag, const glm::vec3& at) {
  GameObject* go = GameObject::Create(tag);
  go->SetTag(tag);
  go->transform().SetPosition(at);
  go->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.6f, 1.8f, 0.6f));
  // Kinematic, so gravity and contacts leave the body alone and it stands exactly where the test
  // puts it.
  go->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  return go;
}

enum class Door { Chair, Lift };
// One walk through a door. The opens field says whether this tag sets DoorOpen, and logsStay
// whether the door logs its open message on every step while the body stays inside.
struct DoorCase {
  const char* name;
  Door door;
  const char* tag;
  bool opens;
  bool logsStay;
};

class DoorWalk : public PropScene, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorWalk, OpensForThePlayerStandingInsideAndClosesWhenThePlayerLeaves) {
  const DoorCase& c = GetParam();
  GameObject* door = GameObject::Create("Door");
  door->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(3, 3, 3));
  // The door volume is a trigger, so the walker can stand inside it without a collision.
  door->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* anim = door->AddComponent<engine::Animator>();
  anim->SetController(BoolsController({"DoorOpen", "DoorClose"}));
  if (c.door == Door::Chair) {
    door->AddComponent<game::ChairDoors>();
  } else {
    door->AddComponent<game::LiftDoor>();
  }
  // The door box reaches from z -1.5 to 1.5 and the walker is 0.6 deep, so at z -6 it is clearly
  // outside. The first steps settle the scene without contact.
  GameObject* walker = Walker(c.tag, {0, 0, -6});
  h.Step(3);

  walker->transform().SetPosition({0, 0, 0});
  h.Step(25);  // half a second inside
  EXPECT_EQ(anim->GetBool("DoorOpen"), c.opens) << c.name;
  EXPECT_FALSE(anim->GetBool("DoorClose")) << c.name;
  // Of the 25 steps inside, a chair door logs on more than 10, while a lift door opens without
  // repeating the line that often. Comparing with logsStay checks both directions.
  EXPECT_EQ(h.log().Count("Door is Opened") > 10, c.logsStay) << c.name << ": every step held open";
  EXPECT_EQ(h.log().Count("Trigger Exit"), 0) << c.name;

  walker->transform().SetPosition({0, 0, 6});
  h.Step(3);
  EXPECT_FALSE(anim->GetBool("DoorOpen")) << c.name;
  // A body that never opened the door still logs its exit, but it must not set DoorClose, or a
  // closed door would play its closing move.
  EXPECT_EQ(anim->GetBool("DoorClose"), c.opens) << c.name;
  EXPECT_EQ(h.log().Count("Trigger Exit"), 1) << c.name;
  EXPECT_EQ(h.log().Count("Trigger Exit1"), c.opens ? 1 : 0) << c.name;
}

// Each door type gets one player and one other body. The vehicle row shows that driving up to a
// lift door does not open it.
INSTANTIATE_TEST_SUITE_P(Doors, DoorWalk,
                         ::testing::Values(DoorCase{"ChairDoorsPlayer", Door::Chair, "Player", true, true},
                                           DoorCase{"LiftDoorPlayer", Door::Lift, "Player", true, false},
                                           DoorCase{"ChairDoorsCrate", Door::Chair, "Untagged", false, false},
                                           DoorCase{"LiftDoorCar", Door::Lift, "Vehicle", false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct BreakCase {
  const char* name;
  const char* tag;
  bool breaks;
};

class Breaking : public PropScene, public ::testing::WithParamInterface<BreakCase> {};

// Thrown at the prop, a body breaks it only when it is itself tagged "Player": the car the player
// drives carries "Vehicle" and leaves it whole.
TEST_P(Breaking, OnlyAPlayerBodyBreaksTheProp) {
  const BreakCase& c = GetParam();
  // The template gives Resources::Load something to return, which the prop then spawns as its
  // broken version.
  h.RegisterEmptyTemplate("Props/Pieces");
  // This manager is given no sounds, so each request to play one leaves a "no sound named" line.
  // The test counts those lines instead of listening for audio.
  GameObject* audio = GameObject::Create("AudioManager");
  audio->AddComponent<game::AudioManager>();
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetPosition({0, 0.5f, 0});
  crate->AddComponent<engine::BoxCollider>();
  auto* breakable = crate->AddComponent<game::BreakableObj>();
  breakable->BreakbleObj = engine::Resources::Load("Props/Pieces");
  GameObject* ball = GameObject::Create("Ball");
  ball->SetTag(c.tag);
  ball->transform().SetPosition({0, 0.5f, -3});
  ball->AddComponent<engine::SphereCollider>();
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  // Without gravity the ball flies level at the crate. 30 steps of 0.02 s make 0.6 s, and at speed
  // 10 that covers 6 units, twice the 3 units to the crate's centre.
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 10});
  h.Step(30);

  // The spawned copy is found by the last part of the template path with "(Clone)" added.
  GameObject* pieces = GameObject::Find("Pieces(Clone)");
  EXPECT_EQ(GameObject::Find("Crate") == nullptr, c.breaks) << c.name;
  EXPECT_EQ(pieces != nullptr, c.breaks) << c.name;
  if (pieces) {
    EXPECT_LT(glm::distance(pieces->transform().position(), glm::vec3(0, 0.5f, 0)), 1e-4f);
  }
  // Which of the three sounds plays is left open, so the counts are summed: one in total for a
  // break, zero otherwise.
  int sounds = 0;
  for (const char* s : {"break1", "break2", "break3"})
    sounds += h.log().Count(std::string("AudioManager: no sound named '") + s + "'");
  EXPECT_EQ(sounds, c.breaks ? 1 : 0) << c.name << ": one of the three breaking sounds";
}

INSTANTIATE_TEST_SUITE_P(Hits, Breaking,
                         ::testing::Values(BreakCase{"Player", "Player", true},
                                           BreakCase{"PlayersCar", "Vehicle", false},
                                           BreakCase{"Untagged", "Untagged", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PropScene, CollisionDetectionDamagesOnlyBodiesTaggedVehicle) {
  GameObject* volume = GameObject::Create("Spikes");
  auto* spikes = volume->AddComponent<game::CollisionDetection>();
  std::vector<std::pair<std::string, float>> dealt;
  // Replaces the damage handler with a recorder, so the test sees both who was hit and how much
  // was dealt.
  spikes->takeVehicleDamage = [&](GameObject& v, float d) { dealt.emplace_back(v.name(), d); };
  const struct {
    const char* name;
    const char* tag;
  } bodies[] = {{"Car", "Vehicle"}, {"Untagged car", "Untagged"}, {"Player", "Player"}};
  for (const auto& b : bodies) {
    GameObject* go = GameObject::Create(b.name);
    go->SetTag(b.tag);
    // The trigger callback is called directly, so positions and physics steps play no part; the
    // tag alone separates the three bodies.
    spikes->OnTriggerEnter(*go->AddComponent<engine::BoxCollider>());
  }
  EXPECT_EQ(dealt, (std::vector<std::pair<std::string, float>>{{"Car", 10.0f}}));
}

TEST_F(PropScene, AutoDisablerCountsDownAfreshEachTimeItIsSwitchedOn) {
  GameObject* flash = GameObject::Create("Flash");
  flash->AddComponent<game::AutoDisabler>()->delayTime = 2;
  h.StepGameSeconds(1.5);
  flash->SetActive(false);
  flash->SetActive(true);
  // 3 s have now passed in all, more than the delay of 2, but only 1.5 s since the object was
  // switched on again. The next 0.6 s bring the new countdown to 2.1.
  h.StepGameSeconds(1.5);
  EXPECT_TRUE(flash->activeSelf()) << "the first countdown died with the switch-off";
  h.StepGameSeconds(0.6);
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(PropScene, GameObjKnocksOverOnceWhenItsBodyColliderIsSwitchedOn) {
  GameObject* post = GameObject::Create("Post");
  auto* box = post->AddComponent<engine::BoxCollider>();
  // The disabled collider is the resting state. Switching it on later is the event the component
  // waits for.
  box->SetEnabled(false);
  auto* anim = post->AddComponent<engine::Animator>();
  anim->SetController(BoolsController({"Knock"}));
  auto* knock = post->AddComponent<game::GameObj>();
  knock->Body = post;
  knock->Anim = anim;
  h.Step(5);
  EXPECT_FALSE(anim->GetBool("Knock"));
  box->SetEnabled(true);
  h.Step();
  EXPECT_TRUE(anim->GetBool("Knock"));
  // Clearing the flag by hand while the collider stays on would expose a component that sets it
  // again on every frame.
  anim->SetBool("Knock", false);
  h.Step(5);
  EXPECT_FALSE(anim->GetBool("Knock")) << "once only";
  EXPECT_EQ(h.log().Count("1"), 1);
}

TEST_F(PropScene, DestroyBymeHidesTheBodyThreeSecondsIn) {
  GameObject* wreck = GameObject::Create("Wreck");
  // The body is a child of the wreck, so hiding it leaves the parent active, as the last check
  // confirms. The two time steps put the checks at 2.9 s and 3.1 s, either side of the 3 s limit.
  GameObject* body = GameObject::Create("Body", &wreck->transform());
  wreck->AddComponent<game::DestroyByme>()->Body = body;
  h.StepGameSeconds(2.9);
  EXPECT_TRUE(body->activeSelf());
  h.StepGameSeconds(0.2);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_TRUE(wreck->activeSelf());
}

}  // namespace
