#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "content/freeplay/BikeRider.h"
#include "content/people/HumanRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTesting.h"
#include "game/cameras/DroneCamera.h"
#include "kit/vehicles/BikeController.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using engine::GameObject;
using freeplay_test::FreePlayGame;

// Free play with the player out of the start car and seated on the first bike of the city.
struct OnABike : FreePlayGame {
  GameObject* bike = nullptr;
  GameObject* rider = nullptr;
  engine::Animator* anim = nullptr;
  engine::Skeleton* rig = nullptr;

  OnABike() {
    EXPECT_TRUE(LeaveStartCar());
    auto* controller = GameObject::FindObjectOfType<kit::BikeController>();
    if (!controller) return;
    bike = &controller->gameObject();
    drive().SeatAtOnce(*bike);
    h().Step(2);
    rider = content::BikeRiders::RiderOf(*bike);
    if (!rider) return;
    GameObject& model = rider->transform().Find("Model")->gameObject();
    anim = model.GetComponent<engine::Animator>();
    rig = model.GetComponent<engine::Skeleton>();
  }

  // Rolls along at `speed` m/s, rolled by `roll` degrees about the nose (the root's Z angle).
  void Ride(float speed, float roll, int frames) {
    auto* body = bike->GetComponent<engine::Rigidbody>();
    const glm::vec3 fwd = bike->transform().forward();
    const float yaw = std::atan2(fwd.x, fwd.z);
    const glm::quat pose =
        glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
    for (int i = 0; i < frames; ++i) {
      body->MoveRotation(pose);
      body->SetAngularVelocity(glm::vec3(0));
      body->SetVelocity(pose * glm::vec3(0, 0, speed));
      h().Step();
    }
  }

  glm::vec3 Joint(content::people::HumanJoint j) const { return rig->joint(static_cast<int>(j))->position(); }
  glm::vec3 Point(const char* path) const { return bike->transform().Find(path)->position(); }
  bool PlayerDrawn() {
    for (auto* r : player().GetComponentsInChildren<engine::Renderer>()) {
      if (r->enabled()) return true;
    }
    return false;
  }
};

// Seated, the player's own model gives way to the rider, who takes the clip of the bike's speed and
// lean; getting off brings the player's model back and puts the rider away.
TEST(BikeRiderTest, TheRiderFollowsSpeedAndLeanAndGivesThePlayerBack) {
  OnABike g;
  ASSERT_NE(g.anim, nullptr);
  EXPECT_TRUE(g.rider->activeInHierarchy());
  EXPECT_FALSE(g.PlayerDrawn());

  g.game.log().Clear();
  g.Ride(3, 0, 40);
  EXPECT_TRUE(g.anim->GetCurrentAnimatorStateInfo(0).IsName("acc"));
  EXPECT_GT(g.game.log().Count("Acce"), 0);

  g.Ride(3, -60, 10);  // roll 300: leaning right
  const engine::AnimatorStateInfo turn = g.anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(turn.IsName("RightTurn")) << turn.name;
  EXPECT_NEAR(turn.normalizedTime, (359 - 300) / 30.0f, 0.05f);
  // At the clip's full lean the hips hang off to the inside of the turn.
  const glm::vec3 hips =
      g.bike->transform().InverseTransformPoint(g.Joint(content::people::HumanJoint::Pelvis));
  EXPECT_GT(hips.x, 0.04f);

  game::Game_Manager::driving = false;
  ASSERT_TRUE(g.StepUntilOnFoot());
  EXPECT_FALSE(g.rider->activeInHierarchy());
  EXPECT_TRUE(g.PlayerDrawn());
}

// Riding straight or cranked over, the hands end each frame on the grips and the feet on the pegs.
TEST(BikeRiderTest, HandsStayOnTheGripsAndFeetOnThePegs) {
  OnABike g;
  ASSERT_NE(g.rig, nullptr);
  using content::people::HumanJoint;
  const struct { float speed, roll; } rides[] = {{0, 0}, {3, 0}, {7, 0}, {7, -25}, {7, 20}, {12, 0.5f}};
  for (auto [speed, roll] : rides) {
    g.Ride(speed, roll, 30);
    SCOPED_TRACE(testing::Message() << speed << " m/s, roll " << roll);
    EXPECT_LT(glm::distance(g.Joint(HumanJoint::LeftHand), g.Point("Fork/Handlebar/LeftHandle")), 0.02f);
    EXPECT_LT(glm::distance(g.Joint(HumanJoint::RightHand), g.Point("Fork/Handlebar/RightHandle")), 0.02f);
    EXPECT_LT(glm::distance(g.Joint(HumanJoint::LeftFoot), g.Point("LeftPeg")), 0.03f);
    EXPECT_LT(glm::distance(g.Joint(HumanJoint::RightFoot), g.Point("RightPeg")), 0.03f);
  }
}

// The jetpack flies with its drone camera behind the pilot, the on-foot view switched off; landing
// gives the on-foot view back.
TEST(BikeRiderTest, TheJetpackFliesWithTheDroneCamera) {
  FreePlayGame g;
  ASSERT_TRUE(g.LeaveStartCar());
  g.h().Step(30);
  GameObject* eye = GameObject::FindIncludingInactive("JetPackCamera");
  ASSERT_NE(eye, nullptr);
  auto* onFoot = g.gm().thirdpersonCamera->GetComponent<engine::Camera>();
  EXPECT_FALSE(eye->activeInHierarchy());
  EXPECT_TRUE(onFoot->enabled());

  g.gm().JetPack();
  g.h().Step(20);
  ASSERT_TRUE(eye->activeInHierarchy());
  EXPECT_FALSE(onFoot->enabled());
  EXPECT_TRUE(eye->GetComponent<engine::Camera>()->enabled());
  const glm::vec3 toPilot = g.player().transform().position() - eye->transform().position();
  EXPECT_GT(glm::dot(glm::normalize(toPilot), eye->transform().forward()), 0.9f) << "looks at the pilot";
  EXPECT_NEAR(glm::length(toPilot), glm::length(glm::vec2(5, 1.5f)), 1.5f);

  ASSERT_TRUE(engine::uitest::ClickButton("JetPackClose"));
  g.h().Step();
  EXPECT_FALSE(eye->activeInHierarchy());
  EXPECT_TRUE(onFoot->enabled());
}

}  // namespace
