/*
 * Checks keyframe clips by themselves and then a skeleton that plays them through an Animator. The
 * clip tests sample at chosen times and test which keys are accepted. The skeleton tests build a
 * hip, knee and ankle chain whose clips turn only the hip, so one angle shows how far a cross-fade
 * has come. A behaviour then sets a foot goal in the IK pass, and the ankle must end up there with
 * the knee bent the right way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace anim_test;

namespace {

glm::quat Rx(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
// Undoes Rx: a turn about X stores sin and cos of half the angle in x and w, so 40 degrees gives
// 0.342 and 0.940 and comes back as 40. It is meaningful only for turns about X.
float AngleX(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.x, q.w)); }

// One joint turning about X: keys (time, degrees).
std::shared_ptr<AnimationClip> Turn(const char* name, bool loop,
                                    std::initializer_list<std::pair<float, float>> keys) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  for (auto [t, deg] : keys) {
    AnimationKey k;
    k.time = t;
    k.pose.rotations = {Rx(deg)};
    // The root rises 1 cm per degree, so one expected number checks both the rotation and the
    // offset: 40 degrees goes with 0.4.
    k.pose.rootOffset = {0, deg / 100.0f, 0};
    clip->AddKey(k);
  }
  return clip;
}

TEST(AnimationClip, SamplesBetweenKeysWrappingLoopsAndHoldingTheRest) {
  // The loop runs from its last key back to key 0 over the rest of the cycle: 0.75 is half way
  // from 40 to 0, so 20, and -0.25 wraps to the same place. At 0.999 there is 0.001 / 0.5 of 40
  // left, or 0.08. The other clip holds 10 before its first key and 50 after its last, and NaN
  // gives the first key.
  const auto loop = Turn("Swing", true, {{0.0f, 0}, {0.5f, 40}});
  const auto once = Turn("Once", false, {{0.2f, 10}, {0.6f, 50}});
  struct Case {
    const AnimationClip* clip;
    float time;
    float degrees;
  };
  const Case cases[] = {
      {loop.get(), 0.25f, 20}, {loop.get(), 0.5f, 40},   {loop.get(), 0.75f, 20},  // back to key 0
      {loop.get(), 1.25f, 20}, {loop.get(), -0.25f, 20}, {loop.get(), 0.999f, 0.08f}, {once.get(), 0.0f, 10},
      {once.get(), 0.4f, 30},  {once.get(), 0.9f, 50},   {once.get(), 7.0f, 50},      {once.get(), NAN, 10},
  };
  for (const Case& c : cases) {
    const SkeletonSample s = c.clip->Sample(c.time);
    ASSERT_EQ(s.rotations.size(), 1u);
    EXPECT_NEAR(AngleX(s.rotations[0]), c.degrees, 0.1f) << c.clip->name() << " at " << c.time;
    EXPECT_NEAR(s.rootOffset.y, c.degrees / 100.0f, 1e-3f) << c.clip->name() << " at " << c.time;
  }
}

TEST(AnimationClip, RefusesKeysOutOfOrder) {
  LogCapture log;
  AnimationClip clip("Bad", true);
  AnimationKey k;
  // Times must strictly increase, so the repeated 0.5 and the earlier 0.2 are refused. 1.5 would
  // be in order and is refused for its range alone.
  const float times[] = {0.5f, 0.5f, 0.2f, 1.5f, -0.1f};
  const bool accepted[] = {true, false, false, false, false};
  for (size_t i = 0; i < std::size(times); ++i) {
    k.time = times[i];
    EXPECT_EQ(clip.AddKey(k), accepted[i]) << times[i];
  }
  EXPECT_EQ(clip.keys().size(), 1u);
  // The one accepted key has no rotations, so the sample has no joints, and code that indexes a
  // sample must check its size first.
  EXPECT_EQ(clip.Sample(0.3f).rotations.size(), 0u);
  EXPECT_TRUE(log.HasFragment("AnimationClip Bad"));
}

// A two-bone leg: hip at 1 m, knee at 0.5 m, ankle on the ground, hanging along -Y.
class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnimatorSystem::Install(h.engine());
    GameObject* body = GameObject::Create("Body");
    GameObject* hip = GameObject::Create("Hip", &body->transform());
    hip->transform().SetLocalPosition({0, 1, 0});
    GameObject* knee = GameObject::Create("Knee", &hip->transform());
    knee->transform().SetLocalPosition({0, -0.5f, 0});
    GameObject* ankle = GameObject::Create("Ankle", &knee->transform());
    ankle->transform().SetLocalPosition({0, -0.5f, 0});
    skeleton = body->AddComponent<Skeleton>();
    // The position in this list is the joint's index: the limb below names hip, knee and ankle as
    // 0, 1 and 2, and the single rotation in each clip goes to the hip.
    skeleton->SetJoints({&hip->transform(), &knee->transform(), &ankle->transform()});
    skeleton->SetLimb(AvatarIKGoal::LeftFoot, {0, 1, 2, glm::vec3(1, 0, 0)});
    skeleton->SetClip("Idle", Turn("Idle", true, {{0, 0}}));
    // One key makes a constant pose, so the hip angle depends on the fade and not on the time
    // within the clip. The clip names must match the state names added below.
    skeleton->SetClip("Walk", Turn("Walk", true, {{0, 60}}));
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayerDef& base = c->AddLayer("Base", 1.0f, /*ikPass=*/true);
    base.AddState("Idle", 1.0f);
    base.AddState("Walk", 1.0f);
    animator = body->AddComponent<Animator>();
    animator->SetController(c);
  }
  float Hip() const { return AngleX(skeleton->joint(0)->localRotation()); }
  Harness h;
  Skeleton* skeleton = nullptr;
  Animator* animator = nullptr;
};

TEST_F(SkeletonTest, CrossFadeBlendsTheTwoClips) {
  animator->Play("Idle", 0, 0.0f);
  h.Step();
  EXPECT_NEAR(Hip(), 0, 0.1f);
  animator->CrossFade("Walk", 0.4f);
  h.Step();
  // The progress is read from the animator, so the check does not depend on how much of the fade
  // the first step covers.
  const float start = animator->GetAnimatorTransitionInfo(0).normalizedTime;
  EXPECT_NEAR(Hip(), 60 * start, 0.5f);
  h.Step(12);
  const float w = animator->GetAnimatorTransitionInfo(0).normalizedTime;
  // Guards the check below: near 0 or 1 the blend could look right without mixing anything.
  ASSERT_GT(w, 0.3f);
  ASSERT_LT(w, 0.8f);
  EXPECT_NEAR(Hip(), 60 * w, 0.5f) << "the blend follows the fade";
  // The hip rests at 1 m and the Walk clip lifts it by 60 / 100 m, so half a fade gives 1.3 m.
  EXPECT_NEAR(skeleton->joint(0)->localPosition().y, 1 + 0.6f * w, 0.01f) << "and moves the root with it";
  h.Step(30);
  EXPECT_NEAR(Hip(), 60, 0.1f);
}

// Plants the foot on a goal from the IK pass.
class Plant : public Behaviour {
 public:
  glm::vec3 at{0, 0.3f, 0.4f};
  float weight = 1;
  void OnAnimatorIK(int) override {
    Animator* a = GetComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, weight);
    a->SetIKPosition(AvatarIKGoal::LeftFoot, at);
  }
};

TEST_F(SkeletonTest, LimbReachesItsGoalBendingOnlyForward) {
  Plant* plant = skeleton->gameObject().AddComponent<Plant>();
  struct Case {
    glm::vec3 goal;
    float weight;
    glm::vec3 expected;
  };
  // The hip is 1 m up and the leg 1 m long. The first goal is sqrt(0.49 + 0.16) = 0.81 m from the
  // hip, so the knee must bend; the last is 4 m away, so the leg only straightens.
  const Case cases[] = {
      {{0, 0.3f, 0.4f}, 1.0f, {0, 0.3f, 0.4f}},
      {{0, 0.2f, -0.3f}, 1.0f, {0, 0.2f, -0.3f}},
      {{0, 0.4f, 0.2f}, 0.5f, {0, 0.2f, 0.1f}},  // half way from the hanging ankle
      {{0, -3.0f, 0}, 1.0f, {0, 0, 0}},          // out of reach: as far as the leg goes
  };
  for (const Case& c : cases) {
    plant->at = c.goal;
    plant->weight = c.weight;
    h.Step();
    const glm::vec3 ankle = skeleton->joint(2)->position();
    EXPECT_NEAR(glm::distance(ankle, c.expected), 0, 0.01f)
        << c.goal.y << " " << c.goal.z << " w " << c.weight;
    // A positive turn about X swings the shin towards -Z, which is backwards. The small margin is
    // for rounding when the leg is straight.
    EXPECT_GE(AngleX(skeleton->joint(1)->localRotation()), -0.1f) << "the knee folds back only";
  }
}

}  // namespace
