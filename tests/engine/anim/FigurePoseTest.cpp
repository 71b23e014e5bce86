/*
 * Plays animator states on a jointed figure and checks where its arms and legs point after the
 * harness has stepped. The fixture builds the rig, an Animator on the same object and a two-layer
 * controller; each test then starts or fades a state, steps the harness and reads the joints'
 * world rotations. Hand goals come from a small behaviour that sets them during the IK pass. The
 * last test needs no engine objects: it checks how a state name is turned into a kind of pose.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "AnimTestSupport.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/FigurePose.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace anim_test;

namespace {

std::shared_ptr<AnimatorController> Moves() {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayerDef& base = c->AddLayer("Base");
  base.AddState("Idle", 2.0f);
  base.AddState("Walk", 1.0f);
  base.AddState("Drive Car", 1.0f);
  base.AddState("Free Flying", 1.0f);
  // Only this layer asks for an IK pass; Base keeps the default.
  c->AddLayer("Hands", 1.0f, /*ikPass=*/true).AddState("Hold", 1.0f);
  return c;
}

// Where a limb joint's hanging axis points in the world.
glm::vec3 LimbAxis(const FigurePose& f, FigurePose::Joint j) {
  // The result has unit length, so a component is the sine of the swing: z = 0.5 is a leg 30
  // degrees forward, z = 1 a level thigh.
  return f.joints[static_cast<size_t>(j)]->rotation() * glm::vec3(0, -1, 0);
}

class FigurePoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnimatorSystem::Install(h.engine());
    GameObject* body = GameObject::Create("Pedestrian");
    figure = FigurePose::CreateRig(*body);
    animator = body->AddComponent<Animator>();
    animator->SetController(Moves());
  }
  Harness h;
  // Borrowed pointers: both components belong to the body made in SetUp, so the tests never delete
  // them.
  FigurePose* figure = nullptr;
  Animator* animator = nullptr;
};

TEST_F(FigurePoseTest, StatesPoseTheLimbs) {
  struct Case {
    const char* state;
    float time;
    float leftLegForward, rightLegForward;  // z of the leg axis
    float leftArmSideways;                  // x of the left arm axis
  };
  // All cases run on the same figure without a reset, so each state must fully replace the pose
  // left by the one before.
  const Case cases[] = {
      {"Idle", 0.0f, 0.0f, 0.0f, -0.09f},
      {"Walk", 0.25f, 0.5f, -0.5f, 0.0f},  // a quarter stride: left leg forward
      {"Walk", 0.75f, -0.5f, 0.5f, 0.0f},
      {"Walk", 2.25f, 0.5f, -0.5f, 0.0f},  // strides repeat past 1
      {"Drive Car", 0.3f, 1.0f, 1.0f, 0.0f},
      {"Free Flying", 0.0f, 0.0f, 0.0f, -0.98f},
  };
  for (const Case& c : cases) {
    animator->Play(c.state, 0, c.time);
    h.Step();
    EXPECT_NEAR(LimbAxis(*figure, FigurePose::LeftLeg).z, c.leftLegForward, 0.05f)
        << c.state << " " << c.time;
    EXPECT_NEAR(LimbAxis(*figure, FigurePose::RightLeg).z, c.rightLegForward, 0.05f)
        << c.state << " " << c.time;
    EXPECT_NEAR(LimbAxis(*figure, FigurePose::LeftArm).x, c.leftArmSideways, 0.05f)
        << c.state << " " << c.time;
  }
}

TEST_F(FigurePoseTest, CrossFadeBlendsThePoses) {
  animator->Play("Idle", 0, 0.0f);
  h.Step();
  animator->CrossFade("Drive Car", 0.4f);
  // Thirteen steps of 1/60 s are about 0.217 s, up to 0.54 of the fade. That would be 49 degrees
  // with a sine of 0.75, still within the tolerance around 0.707.
  h.Step(13);  // 0.2 s: half way
  const float z = LimbAxis(*figure, FigurePose::LeftLeg).z;
  EXPECT_NEAR(z, std::sin(glm::radians(45.0f)), 0.05f) << "half of the way to level thighs";
}

// Pins the left hand to a handlebar grip and turns it like the grip.
class Grip : public Behaviour {
 public:
  glm::vec3 at{0.1f, 1.2f, 0.6f};
  glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  float weight = 1;
  void OnAnimatorIK(int) override {
    // Used without a null check, so this behaviour must sit on the object that carries the
    // Animator.
    Animator* a = GetComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, weight);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, weight);
    a->SetIKPosition(AvatarIKGoal::LeftHand, at);
    a->SetIKRotation(AvatarIKGoal::LeftHand, turn);
  }
};

TEST_F(FigurePoseTest, HandsReachForTheirIKGoalsByWeight) {
  // The figure is moved and turned away from the origin, so a goal wrongly taken in the body's own
  // space would miss.
  figure->gameObject().transform().SetPosition({2, 0, 3});
  figure->gameObject().transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  Grip* grip = figure->gameObject().AddComponent<Grip>();
  grip->at = glm::vec3(2, 0, 3) + glm::vec3(0.1f, 1.2f, 0.6f);
  struct Case {
    float weight;
    // A negative value means no exact angle is expected, only that the arm stays well away from
    // the goal.
    float expectedAngle;  // degrees between the arm and the line from shoulder to goal
  };
  for (const Case c : {Case{1.0f, 0.0f}, Case{0.0f, -1.0f}}) {
    grip->weight = c.weight;
    // Restarting the walk gives both weights the same pose underneath.
    animator->Play("Walk", 0, 0.0f);
    h.Step();
    const Transform& arm = *figure->joints[FigurePose::LeftArm];
    const glm::vec3 toGoal = glm::normalize(grip->at - arm.position());
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
    // hence the clamp.
    const float angle = glm::degrees(
        std::acos(std::clamp(glm::dot(LimbAxis(*figure, FigurePose::LeftArm), toGoal), -1.0f, 1.0f)));
    if (c.expectedAngle >= 0) {
      EXPECT_NEAR(angle, c.expectedAngle, 0.5f);
      const glm::quat hand = figure->leftHand->rotation();
      // A quaternion and its negative are the same rotation, so the sign is dropped. 0.9999 allows
      // about 1.6 degrees of error.
      EXPECT_GT(std::abs(glm::dot(hand, grip->turn)), 0.9999f) << "the hand takes the grip's rotation";
    } else {
      EXPECT_GT(angle, 20.0f) << "without weight the arm keeps its walking pose";
    }
  }
}

TEST(FigurePoseKinds, NamesAndTheTableChooseThePose) {
  FigurePose f;
  f.MapState("Drive Bike", FigurePoseKind::Sit);
  // Run is mapped to Walk on purpose: a table entry has to win over what the name suggests.
  f.MapState("Run", FigurePoseKind::Walk);
  struct Case {
    const char* state;
    FigurePoseKind kind;
  };
  const Case cases[] = {
      {"Idle", FigurePoseKind::Idle},        {"Run", FigurePoseKind::Walk},
      {"Sprint", FigurePoseKind::Run},       {"WalkForward", FigurePoseKind::Walk},
      {"Drive Car", FigurePoseKind::Sit},    {"Drive Bike", FigurePoseKind::Sit},
      {"JumpOut", FigurePoseKind::Jump},     {"Falling", FigurePoseKind::Fall},
      {"Free Flying", FigurePoseKind::Fall}, {"MobileTap", FigurePoseKind::Idle},
  };
  for (const Case& c : cases) EXPECT_EQ(f.KindOf(c.state), c.kind) << c.state;
}

}  // namespace
