#pragma once
// A body pose as an animator thinks of it: degrees of lean, swing and bend per body part, which
// the clips are written in, and its translation into the rig's joint rotations.

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/people/HumanRig.h"

namespace content::people {

struct LimbPose {
  float swing = 0;   // forward (+) or back (-) from hanging straight down
  float spread = 0;  // out to the side, away from the body
  float twist = 0;   // about the limb, toes or palm turning outwards
  float bend = 0;    // knee or elbow, 0 straight, only ever one way
  float tip = 0;     // foot: toes up (+); hand: palm towards the body (+)
  float across = 0;  // a raised arm turning in front of the body, towards the other side
};

struct HumanPose {
  glm::vec3 offset{0.0f};  // of the pelvis; for grounded clips y is added above the ground
  float pelvisLean = 0, pelvisTurn = 0, pelvisTilt = 0;  // forward, to its left, left hip up
  float spineLean = 0, spineTurn = 0;
  float chestLean = 0, chestTurn = 0, chestTilt = 0;
  float neckLean = 0;
  float headLean = 0, headTurn = 0, headTilt = 0;
  LimbPose leftArm, rightArm, leftLeg, rightLeg;

  static HumanPose Lerp(const HumanPose& a, const HumanPose& b, float t);
  std::array<glm::quat, kHumanJointCount> Rotations() const;
};

}  // namespace content::people
