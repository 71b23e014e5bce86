#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/grappling/Grappling1.h"
#include "game/grappling/GrapplingController.h"

namespace {

using engine::GameObject;

// A player at the origin under a main camera looking north (+z); a wall ahead when asked.
struct Rig {
  engine::Harness h;
  game::GrapplingController* hook = nullptr;
  GameObject* player = nullptr;

  explicit Rig(bool wall, const char* wallTag = "Untagged") {
    engine::PhysicsWorld::Install(h.engine());
    h.RegisterTemplate("Test/Hook", [] {
      GameObject* go = GameObject::Create("Hook");
      go->AddComponent<engine::LineRenderer>()->SetPositionCount(2);
      go->SetActive(false);
      return go;
    });
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 1.6f, 0});
    eye->AddComponent<engine::Camera>();
    if (wall) {
      GameObject* w = GameObject::Create("Wall");
      w->SetTag(wallTag);
      w->transform().SetPosition({0, 1.6f, 20});
      w->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 1});
    }
    player = GameObject::Create("Player");
    hook = player->AddComponent<game::GrapplingController>();
    hook->grapplingHookTemplate = engine::Resources::Load("Test/Hook");
    h.Step();
  }
  bool HookShown() const { return hook->grapplingHook && hook->grapplingHook->activeSelf(); }
  float Z() const { return player->transform().position().z; }
};

TEST(GrapplingTest, AtOpenSkyNothingHappens) {
  Rig r(false);
  r.hook->StartGrappling();
  for (int i = 0; i < 150; ++i) {
    r.h.Step();
    ASSERT_FALSE(r.HookShown()) << i;
    ASSERT_FALSE(r.hook->isGrappling) << i;
  }
  EXPECT_FLOAT_EQ(r.Z(), 0);
}

// Half a second after the aim the pull starts, runs 0.4 s towards the wall and stops by itself
// short of it, hiding the hook.
TEST(GrapplingTest, APullLastsFourTenthsOfASecond) {
  Rig r(true);
  r.hook->StartGrappling();
  r.h.StepGameSeconds(1.05);
  EXPECT_TRUE(r.HookShown());
  EXPECT_NEAR(r.hook->grapplingPoint.z, 19.5f, 0.01f);
  EXPECT_FALSE(r.hook->isGrappling);
  r.h.StepGameSeconds(0.5);
  EXPECT_TRUE(r.hook->isGrappling);
  r.h.StepGameSeconds(0.4);
  EXPECT_FALSE(r.hook->isGrappling);
  EXPECT_FALSE(r.HookShown());
  const float stopped = r.Z();
  EXPECT_GT(stopped, 15);
  EXPECT_LT(stopped, 19.5f);
  r.h.StepGameSeconds(0.5);
  EXPECT_FLOAT_EQ(r.Z(), stopped);
  EXPECT_FALSE(r.hook->col) << "not a climbing wall";
}

// A second shot whose aim comes due while the first pull runs is dropped: no second pull follows.
TEST(GrapplingTest, ASecondShotDuringAPullSkipsTheAim) {
  Rig r(true, "FreeClimb");
  r.hook->StartGrappling();
  r.h.StepGameSeconds(0.7);
  r.hook->StartGrappling();
  r.h.StepGameSeconds(0.9);  // 1.6 s: the first pull runs as the second aim comes due
  EXPECT_TRUE(r.hook->isGrappling);
  EXPECT_TRUE(r.hook->col);
  r.h.StepGameSeconds(0.7);  // 2.3 s: a second pull, had it been aimed, would run now
  EXPECT_FALSE(r.hook->isGrappling);
  EXPECT_FALSE(r.HookShown());
}

// The key rope holds, lets go, and the key does nothing until the cool-down after the release ends.
TEST(GrapplingTest, KeyRopeIgnoresTheKeyDuringItsCoolDown) {
  Rig r(true);
  auto* rope = r.player->AddComponent<game::Grappling1>();
  GameObject* line = GameObject::Create("Rope");
  rope->lr = line->AddComponent<engine::LineRenderer>();
  rope->cam = &GameObject::Find("Eye")->transform();
  rope->gunTip = &r.player->transform();
  rope->grappleDelayTime = 0.25f;
  rope->grapplingCd = 2;
  auto press = [&r] {
    engine::Input::SetMouseButton(1, true);
    r.h.Step();
    engine::Input::SetMouseButton(1, false);
    r.h.Step();
  };
  press();
  EXPECT_TRUE(rope->grappling);
  EXPECT_TRUE(rope->lr->enabled());
  EXPECT_NEAR(rope->grapplePoint.z, 19.5f, 0.01f);
  r.h.StepGameSeconds(1.1);  // the hit holds for the delay and then a second
  EXPECT_TRUE(rope->grappling) << "the cool-down has not started while the rope holds";
  EXPECT_FLOAT_EQ(rope->grapplingCdTimer, 0);
  r.h.StepGameSeconds(0.3);
  EXPECT_FALSE(rope->grappling);
  EXPECT_FALSE(rope->lr->enabled());
  press();
  EXPECT_FALSE(rope->grappling) << "in the cool-down";
  r.h.StepGameSeconds(2.0);
  press();
  EXPECT_TRUE(rope->grappling);
}

}  // namespace
