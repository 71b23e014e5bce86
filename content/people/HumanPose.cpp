#include "content/people/HumanPose.h"

namespace content::people {

namespace {

glm::quat Rx(float d) { return glm::angleAxis(glm::radians(d), glm::vec3(1, 0, 0)); }
glm::quat Ry(float d) { return glm::angleAxis(glm::radians(d), glm::vec3(0, 1, 0)); }
glm::quat Rz(float d) { return glm::angleAxis(glm::radians(d), glm::vec3(0, 0, 1)); }

LimbPose Mix(const LimbPose& a, const LimbPose& b, float t) {
  auto m = [t](float x, float y) { return x + (y - x) * t; };
  return {m(a.swing, b.swing), m(a.spread, b.spread), m(a.twist, b.twist),
          m(a.bend, b.bend),   m(a.tip, b.tip),       m(a.across, b.across)};
}

// Upright parts (+Y): lean forward turns +Y towards +Z, which is +X rotation.
glm::quat Upright(float lean, float turn, float tilt) { return Ry(turn) * Rz(tilt) * Rx(lean); }

// A hanging limb on side `s` (-1 left, +1 right): swing forward is -X rotation, spread is out
// towards the side's own X.
glm::quat Hanging(const LimbPose& l, float s) {
  return Ry(-s * l.across) * Rz(s * l.spread) * Rx(-l.swing) * Ry(-s * l.twist);
}

}  // namespace

HumanPose HumanPose::Lerp(const HumanPose& a, const HumanPose& b, float t) {
  auto m = [t](float x, float y) { return x + (y - x) * t; };
  HumanPose p;
  p.offset = glm::mix(a.offset, b.offset, t);
  p.pelvisLean = m(a.pelvisLean, b.pelvisLean);
  p.pelvisTurn = m(a.pelvisTurn, b.pelvisTurn);
  p.pelvisTilt = m(a.pelvisTilt, b.pelvisTilt);
  p.spineLean = m(a.spineLean, b.spineLean);
  p.spineTurn = m(a.spineTurn, b.spineTurn);
  p.chestLean = m(a.chestLean, b.chestLean);
  p.chestTurn = m(a.chestTurn, b.chestTurn);
  p.chestTilt = m(a.chestTilt, b.chestTilt);
  p.neckLean = m(a.neckLean, b.neckLean);
  p.headLean = m(a.headLean, b.headLean);
  p.headTurn = m(a.headTurn, b.headTurn);
  p.headTilt = m(a.headTilt, b.headTilt);
  p.leftArm = Mix(a.leftArm, b.leftArm, t);
  p.rightArm = Mix(a.rightArm, b.rightArm, t);
  p.leftLeg = Mix(a.leftLeg, b.leftLeg, t);
  p.rightLeg = Mix(a.rightLeg, b.rightLeg, t);
  return p;
}

std::array<glm::quat, kHumanJointCount> HumanPose::Rotations() const {
  std::array<glm::quat, kHumanJointCount> q;
  q.fill(glm::quat(1, 0, 0, 0));
  auto at = [&q](HumanJoint j) -> glm::quat& { return q[static_cast<size_t>(j)]; };
  // Tilt: the left hip up means the pelvis rolls towards its right (+X side down): -Z rotation.
  at(HumanJoint::Pelvis) = Upright(pelvisLean, pelvisTurn, -pelvisTilt);
  at(HumanJoint::Spine) = Upright(spineLean, spineTurn, 0);
  at(HumanJoint::Chest) = Upright(chestLean, chestTurn, -chestTilt);
  at(HumanJoint::Neck) = Upright(neckLean, 0, 0);
  at(HumanJoint::Head) = Upright(headLean, headTurn, -headTilt);
  auto arm = [&](const LimbPose& l, float s, HumanJoint upper, HumanJoint lower, HumanJoint hand) {
    at(upper) = Hanging(l, s);
    at(lower) = Rx(-l.bend);  // elbows fold the forearm forward
    at(hand) = Rz(-s * l.tip);
  };
  auto leg = [&](const LimbPose& l, float s, HumanJoint upper, HumanJoint lower, HumanJoint foot) {
    at(upper) = Hanging(l, s);
    at(lower) = Rx(l.bend);  // knees fold the shin back
    at(foot) = Rx(-l.tip);
  };
  arm(leftArm, -1, HumanJoint::LeftUpperArm, HumanJoint::LeftLowerArm, HumanJoint::LeftHand);
  arm(rightArm, 1, HumanJoint::RightUpperArm, HumanJoint::RightLowerArm, HumanJoint::RightHand);
  leg(leftLeg, -1, HumanJoint::LeftUpperLeg, HumanJoint::LeftLowerLeg, HumanJoint::LeftFoot);
  leg(rightLeg, 1, HumanJoint::RightUpperLeg, HumanJoint::RightLowerLeg, HumanJoint::RightFoot);
  return q;
}

}  // namespace content::people
