/*
 * Plays the free-play scene on foot to check props that react to the player's position: shop
 * doors, a lift door and a breakable crate. A helper gets the player out of the car and then moves
 * them by setting their position, after which the tests run frames and read animator flags, hinge
 * angles, log lines and the objects left in the scene.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTesting.h"
#include "game/player/DriveVehicle.h"
#include "game/props/BreakableObj.h"
#include "game/props/ChairDoors.h"
#include "game/props/LiftDoor.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// Free play with the player out of the car, on foot.
struct OnFoot {
  testing_support::GameFixture game;
  GameObject* player = nullptr;

  // Uses EXPECT because GoogleTest's ASSERT macros return from the function and cannot be used in
  // a constructor. A failure here does not stop the test, so each test asserts that player was
  // found before using it.
  OnFoot() {
    game.h().StepSeconds(0.5);
    engine::SceneManager::LoadScene("RivexGamePlay");
    game.h().Step(2);
    EXPECT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    // Climbing out takes the clips' time.
    game::DriveVehicle* drive = game::DriveVehicle::Instance();
    EXPECT_TRUE(drive && game.h().StepUntil([&] { return !drive->gettingOnCar; }, 1200));
    game.h().Step(2);
    player = GameObject::FindWithTag("Player");
  }
  // Moves the player at once, without walking, then runs two frames so the props can notice the
  // new position.
  void Put(const glm::vec3& at) {
    player->transform().SetPosition(at);
    game.h().Step(2);
  }
};

// The angle of a quaternion does not tell the direction of the turn, so the same "more than 60
// degrees" check serves the left and the right hinge.
float Turn(const GameObject& door, const char* hinge) {
  const glm::quat q = door.transform().Find(hinge)->localRotation();
  return glm::degrees(glm::angle(q));
}

// The player walks into the shop's doorway: the doors swing open while they stand there and shut
// after them; the lift inside slides open the same way, without a word in the log.
TEST(WorldProps, ShopDoorsOpenForThePlayerAndCloseBehindThem) {
  OnFoot f;
  ASSERT_TRUE(f.player);
  auto* doors = GameObject::FindObjectOfType<game::ChairDoors>();
  auto* lift = GameObject::FindObjectOfType<game::LiftDoor>();
  ASSERT_TRUE(doors && lift);
  const glm::vec3 doorway = doors->transform().position();
  const glm::vec3 out = doorway + doors->transform().forward() * 6.0f;
  // Starts 6 units in front of the doors, so that the next move is a fresh entry.
  f.Put(out);
  auto* anim = doors->GetComponent<engine::Animator>();

  f.Put(doorway + doors->transform().forward() * 1.2f);
  f.game.h().StepSeconds(1.0);
  EXPECT_TRUE(anim->GetBool("DoorOpen"));
  // More than ten lines in about a second: the message repeats while the player stands there,
  // whereas leaving is logged once.
  EXPECT_GT(f.game.log().Count("Door is Opened"), 10);
  EXPECT_GT(Turn(doors->gameObject(), "HingeL"), 60);
  EXPECT_GT(Turn(doors->gameObject(), "HingeR"), 60);

  f.Put(out);
  f.game.h().StepSeconds(1.0);
  EXPECT_TRUE(anim->GetBool("DoorClose"));
  EXPECT_EQ(f.game.log().Count("Trigger Exit1"), 1);
  EXPECT_LT(Turn(doors->gameObject(), "HingeL"), 1);

  // Taken after the shop doors have shut, so any increase from here on would come from the lift.
  const int opened = f.game.log().Count("Door is Opened");
  engine::Transform* panel = lift->transform().Find("Panel");
  const glm::vec3 shut = panel->localPosition();
  f.Put(lift->transform().TransformPoint({0, 0.1f, 1.2f}));
  f.game.h().StepSeconds(1.0);
  EXPECT_TRUE(lift->GetComponent<engine::Animator>()->GetBool("DoorOpen"));
  EXPECT_GT(glm::distance(panel->localPosition(), shut), 1.2f);
  EXPECT_EQ(f.game.log().Count("Door is Opened"), opened) << "the lift keeps quiet";
}

TEST(WorldProps, RunningIntoACrateShattersIt) {
  OnFoot f;
  ASSERT_TRUE(f.player);
  const auto breakables = GameObject::FindObjectsOfType<game::BreakableObj>();
  ASSERT_GE(breakables.size(), 5u);
  game::BreakableObj* crate = nullptr;
  for (game::BreakableObj* b : breakables) {
    // The height limit passes over crates that stand higher up, leaving one the player can run
    // into at ground level. With several matches the last one wins.
    if (b->gameObject().name() == "Crate" && b->transform().position().y < 0.5f) crate = b;
  }
  ASSERT_TRUE(crate);
  // The reference turns false once the crate is destroyed. The position is copied beforehand too,
  // because the crate must not be touched after the collision.
  engine::Ref<GameObject> whole(&crate->gameObject());
  const glm::vec3 at = crate->transform().position();
  f.Put(at + glm::vec3(0, 0, 0.7f));
  f.game.h().Step(5);
  EXPECT_FALSE(whole);
  GameObject* pieces = GameObject::Find("CratePieces(Clone)");
  ASSERT_TRUE(pieces);
  EXPECT_LT(glm::distance(pieces->transform().position(), at), 1e-3f);
  // After seven seconds the pieces are switched off but not destroyed, so the pointer can still be
  // asked.
  f.game.h().StepSeconds(7);
  EXPECT_FALSE(pieces->activeSelf()) << "the pieces are cleared";
}

}  // namespace
