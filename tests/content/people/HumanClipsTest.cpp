/*
 * Samples the human animation clips at evenly spaced moments and checks that the poses are
 * possible for a body. The clip table supplies the parameters: all clips are tested against joint
 * limits, the grounded ones against the floor, and the looping ones for smoothness across the seam
 * and within. GroundedClip and LoopingClip are aliases of the EveryClip fixture, which gives each
 * suite its own choice of clips. A last test checks the swing of arms and legs in the three gaits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/people/HumanClips.h"
#include "content/people/HumanRig.h"
#include "engine/anim/AnimationClip.h"

using namespace content::people;

namespace content::people {
// GoogleTest finds this through the namespace of the argument's type, so it has to live beside
// HumanClipDef. Failure messages then show the state's name.
void PrintTo(const HumanClipDef& def, std::ostream* os) { *os << def.state; }
}  // namespace content::people

namespace {

// Loops that include both ends take 201 poses, 0.005 of the clip apart.
constexpr int kSamples = 200;

// How far a joint may turn from rest. Hinges turn only about their axis, within [min, max]; the
// other joints may turn any way up to max.
struct Limit {
  HumanJoint joint;
  bool hinge;
  glm::vec3 axis;
  // In degrees. The lower bound is read for hinges only, because the angle of a free joint carries
  // no sign.
  float min, max;
};
// Elbows hinge about -x and knees about +x, so they fold in opposite directions and a positive
// angle is a natural bend for both.
const Limit kLimits[] = {
    {HumanJoint::Pelvis, false, {}, 0, 95},
    {HumanJoint::Spine, false, {}, 0, 40},
    {HumanJoint::Chest, false, {}, 0, 40},
    {HumanJoint::Neck, false, {}, 0, 30},
    {HumanJoint::Head, false, {}, 0, 45},
    {HumanJoint::LeftUpperArm, false, {}, 0, 175},
    {HumanJoint::RightUpperArm, false, {}, 0, 175},
    {HumanJoint::LeftLowerArm, true, {-1, 0, 0}, 0, 150},
    {HumanJoint::RightLowerArm, true, {-1, 0, 0}, 0, 150},
    {HumanJoint::LeftHand, false, {}, 0, 60},
    {HumanJoint::RightHand, false, {}, 0, 60},
    {HumanJoint::LeftUpperLeg, false, {}, 0, 120},
    {HumanJoint::RightUpperLeg, false, {}, 0, 120},
    {HumanJoint::LeftLowerLeg, true, {1, 0, 0}, 0, 150},
    {HumanJoint::RightLowerLeg, true, {1, 0, 0}, 0, 150},
    {HumanJoint::LeftFoot, false, {}, 0, 45},
    {HumanJoint::RightFoot, false, {}, 0, 45},
};

// The whole turn of a rotation is 2 acos(w): w = 0.866 gives 60 degrees. q and -q are the same
// rotation, hence the abs; the clamp keeps a w rounded just above 1 from yielding NaN.
float Degrees(const glm::quat& q) {
  return glm::degrees(2.0f * std::acos(std::clamp(std::abs(q.w), 0.0f, 1.0f)));
}

std::array<glm::quat, kHumanJointCount> Rotations(const engine::SkeletonSample& s) {
  std::array<glm::quat, kHumanJointCount> q{};
  // The bounds-checked access throws if the sample has fewer rotations than the rig has joints.
  for (size_t j = 0; j < q.size(); ++j) q[j] = s.rotations.at(j);
  return q;
}

class EveryClip : public ::testing::TestWithParam<HumanClipDef> {
 protected:
  std::shared_ptr<const engine::AnimationClip> clip = HumanClip(GetParam().state);
  // Turns a sample number into a share of the clip's length: 50 gives 0.25.
  float At(int i) const { return static_cast<float>(i) / kSamples; }
};

TEST_P(EveryClip, KeepsEveryJointWithinItsLimits) {
  ASSERT_TRUE(clip);
  for (int i = 0; i <= kSamples; ++i) {
    const engine::SkeletonSample s = clip->Sample(At(i));
    ASSERT_EQ(s.rotations.size(), static_cast<size_t>(kHumanJointCount));
    for (const Limit& l : kLimits) {
      const glm::quat q = s.rotations[static_cast<size_t>(l.joint)];
      const std::string where = std::string(JointDef(l.joint).name) + " at " + std::to_string(At(i));
      if (l.hinge) {
        // The vector part points along the axis of the turn. What is left after taking out the
        // share along the hinge is a turn about some other axis.
        const glm::vec3 v(q.x, q.y, q.z);
        const float along = glm::dot(v, l.axis);
        EXPECT_LT(glm::length(v - along * l.axis), 1e-3f) << where << " turns off its hinge";
        // Unlike acos, atan2 keeps the sign, so a knee bent 10 degrees backwards reads -10 and
        // falls below its minimum of 0.
        const float deg = glm::degrees(2.0f * std::atan2(along, q.w));
        EXPECT_GE(deg, l.min - 0.5f) << where;
        EXPECT_LE(deg, l.max + 0.5f) << where;
      } else {
        EXPECT_LE(Degrees(q), l.max) << where;
      }
    }
  }
}

using GroundedClip = EveryClip;
TEST_P(GroundedClip, StaysAboveTheGroundAndStandsOnIt) {
  // The lowest point over the whole clip, not per pose: a run may leave the ground as long as it
  // touches it somewhere.
  float lowestEver = 1e9f;
  for (int i = 0; i <= kSamples; ++i) {
    const engine::SkeletonSample s = clip->Sample(At(i));
    const auto p = HumanJointPositions(Rotations(s), s.rootOffset);
    float lowest = 1e9f;
    for (size_t j = 0; j < p.size(); ++j) {
      // A joint sits inside the body, so its contact distance is taken off to reach the skin: a
      // joint 0.10 up with contact 0.08 has its surface at 0.02.
      const float surface = p[j].y - HumanJoints()[j].contact;
      EXPECT_GE(surface, -0.02f) << HumanJoints()[j].name << " below the ground at " << At(i);
      lowest = std::min(lowest, surface);
    }
    for (HumanJoint foot : {HumanJoint::LeftFoot, HumanJoint::RightFoot})
      EXPECT_GE(p[static_cast<size_t>(foot)].y, kAnkleHeight - 0.02f) << "foot sinks at " << At(i);
    lowestEver = std::min(lowestEver, lowest);
  }
  EXPECT_LT(lowestEver, 0.02f) << "never touches the ground";
}

using LoopingClip = EveryClip;
TEST_P(LoopingClip, LoopsJoinSeamlessly) {
  // Stops just short of the end, since a looping clip sampled at exactly 1 could wrap round and
  // compare the start with itself.
  const engine::SkeletonSample end = clip->Sample(1.0f - 1e-4f);
  const engine::SkeletonSample start = clip->Sample(0.0f);
  // The inverse times the other rotation is the turn between the two poses, and its angle is how
  // far the joint would jump.
  for (size_t j = 0; j < start.rotations.size(); ++j)
    EXPECT_LT(Degrees(glm::inverse(start.rotations[j]) * end.rotations[j]), 0.5f) << HumanJoints()[j].name;
  EXPECT_LT(glm::distance(start.rootOffset, end.rootOffset), 0.002f);
  // No jump anywhere inside the loop either: neighbouring samples stay close.
  for (int i = 0; i < kSamples; ++i) {
    const auto a = clip->Sample(At(i));
    const auto b = clip->Sample(At(i + 1));
    for (size_t j = 0; j < a.rotations.size(); ++j)
      EXPECT_LT(Degrees(glm::inverse(a.rotations[j]) * b.rotations[j]), 12.0f)
          << HumanJoints()[j].name << " " << i;
  }
}

// Takes a plain function pointer, so the filters passed in must be lambdas without captures.
std::vector<HumanClipDef> Clips(bool (*keep)(const HumanClipDef&)) {
  std::vector<HumanClipDef> out;
  for (const HumanClipDef& d : HumanClipDefs())
    if (keep(d)) out.push_back(d);
  return out;
}

// GoogleTest allows only letters, digits and underscores here, so "Drive Car" becomes "DriveCar".
// Two states that differ only in spaces or signs would clash.
std::string NameOf(const ::testing::TestParamInfo<HumanClipDef>& param) {
  std::string name;
  for (char ch : param.param.state)
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Human, EveryClip, ::testing::ValuesIn(HumanClipDefs()), NameOf);
// Seats, ropes and the air carry the others.
INSTANTIATE_TEST_SUITE_P(Human, GroundedClip,
                         ::testing::ValuesIn(Clips([](const HumanClipDef& d) { return d.grounded; })),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(Human, LoopingClip,
                         ::testing::ValuesIn(Clips([](const HumanClipDef& d) { return d.loop; })), NameOf);

// The gaits read as gaits: over a stride each arm swings against the leg on its side.
TEST(HumanGaits, ArmsSwingAgainstTheLegs) {
  for (const char* state : {"Walk", "Run", "Sprint"}) {
    const auto clip = HumanClip(state);
    ASSERT_TRUE(clip) << state;
    // Sums the product of both swings over the stride. Leg 0.4 forward with arm 0.3 back adds
    // -0.12, while swinging the same way adds a positive amount, so a negative sum means they
    // mostly oppose each other.
    float together = 0;
    for (int i = 0; i < 40; ++i) {
      const auto s = clip->Sample(static_cast<float>(i) / 40);
      const glm::vec3 down(0, -1, 0);
      // At rest the limb hangs along -y; once turned, the z part tells how far it reaches forwards
      // or backwards.
      const float leg = (s.rotations[static_cast<size_t>(HumanJoint::LeftUpperLeg)] * down).z;
      const float arm = (s.rotations[static_cast<size_t>(HumanJoint::LeftUpperArm)] * down).z;
      together += leg * arm;
    }
    EXPECT_LT(together, 0) << state;
  }
}

}  // namespace
