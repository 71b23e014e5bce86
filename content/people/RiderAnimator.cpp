#include "content/people/RiderAnimator.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/people/HumanClips.h"
#include "content/people/HumanPose.h"
#include "engine/anim/Skeleton.h"

namespace content::people {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Seated astride with the hips on the seat, leaning `lean` degrees forward in all from the hips
// to the chest; the head comes back up to look down the road. Arms reach forward and knees grip
// the tank; the IK pass puts the hands and feet exactly on the grips and pegs.
HumanPose Astride(float lean, float breathe) {
  HumanPose p;
  p.pelvisLean = 0.35f * lean;
  p.spineLean = 0.35f * lean;
  p.chestLean = 0.3f * lean + breathe;
  p.neckLean = -lean * 0.35f;
  p.headLean = -lean * 0.55f - breathe;
  for (float side : {-1.0f, 1.0f}) {
    LimbPose& arm = side < 0 ? p.leftArm : p.rightArm;
    arm = {70 + lean * 0.6f, 16, 10, 28 + lean * 0.4f, 0};
    LimbPose& leg = side < 0 ? p.leftLeg : p.rightLeg;
    leg = {62, 14, 0, 105, 0};
    leg.tip = -(leg.swing - leg.bend + p.pelvisLean);  // soles level on the pegs
  }
  return p;
}

HumanPose Stopped(float t) {
  const float s = std::sin(t * kTwoPi);
  HumanPose p = Astride(34, 1.2f * s);
  // Looking about while the bike stands.
  p.headTurn = 14 * std::sin(t * kTwoPi + 0.6f);
  p.headTilt = 3 * s;
  return p;
}

HumanPose Accelerating(float t) {
  const float s = std::sin(t * kTwoPi);
  HumanPose p = Astride(44, 0.8f * s);
  p.offset.z = -0.02f;  // weight back against the pull
  return p;
}

HumanPose Tucked(float t) {
  const float s = std::sin(t * kTwoPi);
  HumanPose p = Astride(60, 0.6f * s);
  p.offset = {0, -0.01f, -0.04f};
  return p;
}

HumanPose Cruising(float t) {
  const float s = std::sin(t * kTwoPi);
  HumanPose p = Astride(64, 0.5f * s);
  p.offset = {0, -0.02f, -0.05f};
  p.headTurn = 3 * std::sin(t * kTwoPi * 0.5f);
  return p;
}

// Hanging off to side `s` (+1 right, -1 left) by `amount` (0 upright on the bike, 1 the full lean):
// hips slide to the inside, the chest tips in, the inside knee opens towards the road and the head
// rolls back towards the horizon.
HumanPose HangOff(float amount, float s) {
  HumanPose p = Tucked(0);
  p.offset.x = 0.08f * s * amount;
  p.pelvisTilt = -6 * s * amount;
  p.chestTilt = 14 * s * amount;
  p.chestTurn = -6 * s * amount;
  p.headTilt = -16 * s * amount;
  LimbPose& inside = s > 0 ? p.rightLeg : p.leftLeg;
  inside.spread += 26 * amount;
  LimbPose& outside = s > 0 ? p.leftLeg : p.rightLeg;
  outside.spread -= 4 * amount;
  return p;
}

const std::vector<HumanClipDef>& RiderClipDefs() {
  static const std::vector<HumanClipDef> defs = {
      {"Idle", 3.0f, true, false, Stopped},
      {"acc", 1.4f, true, false, Accelerating},
      {"InSpeed", 1.6f, true, false, Tucked},
      {"InSpeedCont", 2.4f, true, false, Cruising},
      {"RightTurn", 1.0f, false, false, [](float t) { return HangOff(t, 1); }},
      {"LeftTurn", 1.0f, false, false, [](float t) { return HangOff(t, -1); }},
  };
  return defs;
}

std::shared_ptr<engine::AnimatorController> Make() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Rider";
  engine::AnimatorLayerDef& base = c->AddLayer("Base", 1.0f, /*ikPass=*/true);
  base.defaultState = "Idle";
  for (const HumanClipDef& def : RiderClipDefs()) base.AddState(std::string(def.state), def.length, def.loop);
  return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> RiderAnimator() {
  static const std::shared_ptr<const engine::AnimatorController> controller = Make();
  return controller;
}

void AssignRiderClips(engine::Skeleton& skeleton) {
  static const auto baked = [] {
    std::map<std::string, std::shared_ptr<const engine::AnimationClip>, std::less<>> m;
    for (const HumanClipDef& def : RiderClipDefs()) m.emplace(std::string(def.state), BakeHumanClip(def));
    return m;
  }();
  for (const auto& [state, clip] : baked) skeleton.SetClip(state, clip);
}

}  // namespace content::people
