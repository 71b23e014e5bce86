/*
 * Describes human motion as functions from normalized time to a body pose and samples them into
 * keyframed clips. MakeDefs pairs state names with pose functions, WithSeatClips turns that table
 * into the final one, and HumanClipDefs keeps the result for the life of the program. The first
 * HumanClip call bakes the whole table, after which skeletons receive shared clips by state name.
 * Pose angles are in degrees, and a grounded clip gets its height from GroundLift during baking.
 */
#include "content/people/HumanClips.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "content/people/SeatClips.h"
#include "engine/anim/Skeleton.h"

namespace content::people {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kLoopKeys = 24;
constexpr int kOnceKeys = 20;

// Eases t in [0, 1] with zero slope at both ends, so motion settles at each key: 0.25 gives about
// 0.16, 0.5 gives 0.5.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Author keys eased into each other.
std::function<HumanPose(float)> Keys(std::vector<std::pair<float, HumanPose>> keys) {
  // The returned function owns the keys. The list must not be empty and its times must rise; a
  // time outside them holds the first or last pose.
  return [keys = std::move(keys)](float t) {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].first) {
        // Never zero: t is already past key i-1 and not past key i, so two keys at the same time
        // cause no division by zero. In Jump, t = 0.175 is halfway from 0 to 0.35 and blends the
        // poses evenly.
        const float span = keys[i].first - keys[i - 1].first;
        return HumanPose::Lerp(keys[i - 1].second, keys[i].second, Smooth((t - keys[i - 1].first) / span));
      }
    }
    return keys.back().second;
  };
}

HumanPose Stand() {
  HumanPose p;
  // Limb values run swing, spread, twist, bend, tip and, where a sixth is given, across.
  p.leftArm = {0, 7, 0, 10, 0};
  p.rightArm = {0, 7, 0, 10, 0};
  p.leftLeg = {0, 1.5f, 3, 3, 0};
  p.rightLeg = {0, 1.5f, 3, 3, 0};
  return p;
}

// Keeps a foot's sole roughly level with the ground whatever the thigh and shin do.
void FlatFoot(LimbPose& leg, float pelvisLean, float extra = 0) {
  // Overwrites tip from the current swing and bend, so call it after both are set. Idle's left
  // leg, swing 4 and bend 10, gets tip 6, which cancels the shin's slope. A positive extra raises
  // the toes, and the clamp limits how far the ankle turns.
  leg.tip = std::clamp(-(leg.swing - leg.bend + pelvisLean) + extra, -40.0f, 40.0f);
}

// One gait cycle: a stride of each leg, arms swinging against the legs, the chest turning against
// the hips, the weight shifting over the standing leg.
struct Gait {
  // Filled by position in MakeDefs, so the order matters. hip and arm are swing amplitudes around
  // their biases, stanceKnee and elbow are bends that stay throughout, and knee is the extra fold
  // of the leg being carried forward. twist and sway are multipliers; bounce is a height.
  float hip, hipBias, knee, stanceKnee, arm, armBias, elbow, lean, twist, sway, bounce;
};

// A phase from 0 to 1 covers two steps. For Walk, phase 0 has the left knee folded to 6 + 42 = 48
// while the right stays at 6; at 0.25 the left thigh is at 26 and the right at -26.
HumanPose GaitPose(const Gait& g, float phase) {
  const float s = std::sin(phase * kTwoPi);
  const float c = std::cos(phase * kTwoPi);
  HumanPose p = Stand();
  p.spineLean = g.lean * 0.5f;
  p.chestLean = g.lean * 0.5f;
  p.headLean = -g.lean * 0.6f;
  p.pelvisTurn = 6 * s * g.twist;
  p.chestTurn = -14 * s * g.twist;
  p.headTurn = 8 * s * g.twist;
  p.pelvisTilt = 3 * c * g.sway;
  p.offset.x = 0.025f * c * g.sway;
  // The left leg leads at s = 1 and swings through (knee folding) while c > 0.
  auto leg = [&](LimbPose& l, float sn, float cn) {
    l.swing = g.hipBias + g.hip * sn;
    // The clamp must come before pow, since a negative base with a fractional exponent gives NaN.
    l.bend = g.stanceKnee + g.knee * std::pow(std::max(0.0f, cn), 1.5f);
    l.spread = 2;
    FlatFoot(l, p.spineLean * 0.3f, 8 * std::max(0.0f, sn));
  };
  leg(p.leftLeg, s, c);
  leg(p.rightLeg, -s, -c);
  auto arm = [&](LimbPose& l, float sn) {
    // The minus sign sets each arm against the leg on its side: in Walk, with the left leg forward
    // at s = 1, the left arm is at 2 - 22 = -20. The elbow folds up to 30% more as the arm comes
    // forward.
    l.swing = g.armBias - g.arm * sn;
    l.spread = 8;
    l.bend = g.elbow + 0.3f * g.elbow * std::max(0.0f, -sn);
  };
  arm(p.leftArm, s);
  arm(p.rightArm, -s);
  // Peaks twice a cycle, at phases 0.25 and 0.75, when the legs are furthest apart. Baking adds it
  // above the ground lift, so Run really leaves the ground by 0.05 there.
  p.offset.y = g.bounce * std::max(0.0f, -std::cos(phase * 2 * kTwoPi));
  return p;
}

// The sines complete whole cycles over t in [0, 1], so the loop closes without a jump. The hips
// shift to the right leg while the left knee relaxes.
HumanPose Idle(float t) {
  const float b = std::sin(t * kTwoPi);
  HumanPose p = Stand();
  p.chestLean = 1.5f * b;
  p.headLean = -1.0f * b;
  p.headTurn = 6 * std::sin(t * kTwoPi * 2 + 1);
  p.pelvisTilt = 2.5f;
  p.offset.x = 0.02f;
  p.leftLeg.bend = 10;
  p.leftLeg.swing = 4;
  FlatFoot(p.leftLeg, 0);
  p.leftArm.swing = 2 * b;
  p.rightArm.swing = -2 * b;
  p.leftArm.spread = 8 + 1.5f * b;
  p.rightArm.spread = 8 + 1.5f * b;
  return p;
}

// Only folds the joints and leaves the offset alone; it is GroundLift that lowers the pelvis in a
// grounded clip. Depth 0 still differs from Stand in its arms.
HumanPose Crouch(float depth) {
  HumanPose p = Stand();
  p.spineLean = 10 * depth;
  p.chestLean = 10 * depth;
  p.headLean = -12 * depth;
  for (LimbPose* l : {&p.leftLeg, &p.rightLeg}) {
    l->swing = 55 * depth;
    l->bend = 100 * depth;
    l->spread = 6;
    FlatFoot(*l, 0);
  }
  for (LimbPose* l : {&p.leftArm, &p.rightArm}) {
    l->swing = 25 * depth;
    l->spread = 12;
    l->bend = 30;
  }
  return p;
}

HumanPose Seated(float wheel) {
  HumanPose p = Stand();
  // "Drive Car" is not grounded, so this drop reaches the clip unchanged.
  p.offset = {0, -0.42f, 0};
  p.spineLean = -8;
  p.headLean = 6;
  // Legs out along the footwell, as in a car rather than on a chair: the shins reach for the
  // pedals, so the feet stay near the floor of even a low car.
  p.leftLeg = {94, 6, 0, 42, 0};
  p.rightLeg = {94, 6, 0, 42, 0};
  // Level feet would need tip -(94 - 42) = -52; the clamp stops at -40, leaving the toes about 12
  // degrees up.
  FlatFoot(p.leftLeg, 0);
  FlatFoot(p.rightLeg, 0);
  // Hands in to the rim of a wheel in front of the chest, not out at the sides.
  p.leftArm = {42 + 4 * wheel, 2, 0, 50 - 6 * wheel, 0, 12};
  p.rightArm = {42 - 4 * wheel, 2, 0, 50 + 6 * wheel, 0, 12};
  p.chestTilt = 3 * wheel;
  return p;
}

HumanPose Bike(float t) {
  const float s = std::sin(t * kTwoPi);
  const float c = std::cos(t * kTwoPi);
  HumanPose p = Stand();
  p.offset = {0, -0.30f, 0};
  p.spineLean = 14;
  p.chestLean = 14;
  p.headLean = -22;
  // Thighs follow the sine and knees the cosine, a quarter cycle apart, with the right leg
  // opposite the left, so the feet circle as in pedalling.
  p.leftLeg = {62 + 22 * s, 8, 0, 80 + 25 * c, 0};
  p.rightLeg = {62 - 22 * s, 8, 0, 80 - 25 * c, 0};
  FlatFoot(p.leftLeg, 28);
  FlatFoot(p.rightLeg, 28);
  p.leftArm = {62, 14, 0, 25, 0};
  p.rightArm = {62, 14, 0, 25, 0};
  p.pelvisTilt = 2 * s;
  return p;
}

// kick is 0 at rest and 1 at full recoil. The aiming loop passes tiny values either side of 0 as
// sway, and both it and the firing clip start from kick 0, so the poses match.
HumanPose AimPistol(float kick) {
  HumanPose p = Stand();
  p.chestTurn = 10;
  p.headTurn = -8;
  p.leftLeg = {8, 8, 6, 8, 0};
  p.rightLeg = {-6, 6, 10, 4, 0};
  FlatFoot(p.leftLeg, 0);
  FlatFoot(p.rightLeg, 0);
  p.rightArm = {86 + 18 * kick, 0, 0, 4 + 22 * kick, 0, 14};
  // The last value turns the arm in towards the midline; the left needs more of it to reach the
  // pistol hand.
  p.leftArm = {80 + 14 * kick, 0, 0, 28, 0, 40};
  p.headLean = -3 * kick;
  p.chestLean = -4 * kick;
  return p;
}

HumanPose AimRifle(float kick) {
  HumanPose p = Stand();
  p.chestTurn = 22;
  // Turns the head back 18 of the chest's 22 degrees, so the face stays near the line of aim.
  p.headTurn = -18;
  p.spineLean = 4;
  p.leftLeg = {12, 8, 6, 10, 0};
  p.rightLeg = {-10, 8, 14, 6, 0};
  FlatFoot(p.leftLeg, 0);
  FlatFoot(p.rightLeg, 0);
  p.rightArm = {58 + 6 * kick, 35, 0, 105 - 8 * kick, 0};
  p.leftArm = {78 + 8 * kick, 0, 0, 22, 0, 28};
  p.chestLean = -5 * kick;
  p.offset.z = -0.02f * kick;
  return p;
}

HumanPose Phone(float t) {
  // Idle supplies the legs and breathing; the arms and head turn are then replaced. The result
  // repeats at t = 1, so the one-shot phone clips also end on the pose they began with.
  HumanPose p = Idle(t);
  p.rightArm = {55, 42, 20, 150, 0};
  p.headTilt = 10;
  p.headTurn = 4 * std::sin(t * kTwoPi);
  p.leftArm = {12, 10, 0, 70, 0};
  return p;
}

HumanPose Hang(float t) {
  const float s = std::sin(t * kTwoPi);
  HumanPose p;
  p.offset = {0, 0, 0.02f * s};
  p.leftArm = {168, 8, 0, 12, 0};
  p.rightArm = {168, 8, 0, 12, 0};
  p.headLean = -10;
  p.leftLeg = {10 + 8 * s, 4, 0, 18 + 6 * s, -20};
  p.rightLeg = {6 - 8 * s, 4, 0, 24 - 6 * s, -20};
  return p;
}

HumanPose Hover(float t) {
  const float s = std::sin(t * kTwoPi);
  HumanPose p;
  // This bob survives because the hovering clips are not grounded.
  p.offset = {0, 0.03f * s, 0};
  p.spineLean = 6;
  p.leftArm = {30, 22, 0, 40, 0};
  p.rightArm = {30, 22, 0, 40, 0};
  p.leftLeg = {14 + 4 * s, 6, 0, 24 + 6 * s, -25};
  p.rightLeg = {8 - 4 * s, 6, 0, 30 - 6 * s, -25};
  return p;
}

HumanPose Parachute(float t) {
  const float s = std::sin(t * kTwoPi);
  HumanPose p;
  // Hands up and out on the steering lines, pulling in turn.
  p.leftArm = {18, 135 + 6 * s, 0, 45, 0};
  p.rightArm = {18, 135 - 6 * s, 0, 45, 0};
  p.headLean = -14;
  p.leftLeg = {12, 6, 0, 20 + 5 * s, -25};
  p.rightLeg = {12, 6, 0, 20 - 5 * s, -25};
  p.pelvisTilt = 3 * s;
  return p;
}

HumanPose Falling(float t) {
  const float s = std::sin(t * kTwoPi);
  const float c = std::cos(t * kTwoPi);
  HumanPose p;
  p.spineLean = -10;
  p.headLean = -10;
  // Arms and legs move in opposite pairs, a quarter cycle apart, to give a flailing look.
  p.leftArm = {40 + 30 * s, 70, 0, 30, 0};
  p.rightArm = {40 - 30 * s, 70, 0, 30, 0};
  p.leftLeg = {20 + 15 * c, 12, 0, 35 - 15 * c, -15};
  p.rightLeg = {20 - 15 * c, 12, 0, 35 + 15 * c, -15};
  return p;
}

HumanPose Lying() {
  HumanPose p;
  // Tips the whole body onto its back, since the other joints are posed relative to the pelvis.
  p.pelvisLean = -90;
  p.headLean = 12;
  p.leftArm = {20, 40, 0, 30, 0};
  p.rightArm = {10, 55, 0, 20, 0};
  p.leftLeg = {6, 10, 10, 12, 40};
  p.rightLeg = {18, 6, 10, 30, 40};
  return p;
}

HumanPose Flinch() {
  HumanPose p = Stand();
  // Backward leans add up along the spine: -8, -12 and -20 put the head about 40 degrees back.
  p.spineLean = -8;
  p.chestLean = -12;
  p.headLean = -20;
  p.headTurn = 12;
  p.leftArm = {45, 25, 0, 95, 0};
  p.rightArm = {30, 30, 0, 80, 0};
  p.leftLeg = {-8, 4, 0, 14, 0};
  p.rightLeg = {14, 4, 0, 18, 0};
  FlatFoot(p.leftLeg, 0);
  FlatFoot(p.rightLeg, 0);
  return p;
}

HumanPose Punch(float wind, float strike) {
  HumanPose p = Stand();
  p.leftLeg = {14, 6, 6, 12, 0};
  p.rightLeg = {-14, 6, 12, 8, 0};
  FlatFoot(p.leftLeg, 0);
  FlatFoot(p.rightLeg, 0);
  // From full wind-up to full strike the chest goes from 25 to -30, while the right elbow opens
  // from 120 to 5. headTurn is derived from this value, so it has to be set afterwards.
  p.chestTurn = 25 * wind - 30 * strike;
  p.pelvisTurn = 8 * wind - 12 * strike;
  p.headTurn = -p.chestTurn * 0.7f;
  p.spineLean = 4 + 6 * strike;
  p.rightArm = {30 + 55 * strike, 12 - 6 * strike, 0, 120 * (1 - strike) + 5 * strike, 0};
  p.leftArm = {45 - 10 * strike, 14, 0, 115, 0};
  return p;
}

std::vector<HumanClipDef> MakeDefs() {
  const Gait walk{26, 0, 42, 6, 22, 2, 14, 3, 1.0f, 1.0f, 0.0f};
  const Gait run{42, 8, 88, 18, 42, 10, 80, 10, 1.2f, 0.6f, 0.05f};
  const Gait sprint{52, 12, 110, 20, 58, 12, 90, 18, 1.4f, 0.4f, 0.07f};
  const HumanPose stand = Stand();
  const HumanPose crouch = Crouch(0.55f);
  HumanPose takeoff = Stand();
  takeoff.leftArm = {150, 15, 0, 20, 0};
  takeoff.rightArm = {150, 15, 0, 20, 0};
  takeoff.leftLeg.tip = -30;
  takeoff.rightLeg.tip = -30;
  HumanPose tuck = Crouch(0.45f);
  // Added on top of the ground lift, so Jump ends with the feet 0.25 clear of the ground.
  tuck.offset.y = 0.25f;
  tuck.leftArm = {70, 30, 0, 40, 0};
  tuck.rightArm = {70, 30, 0, 40, 0};
  HumanPose kneel = Crouch(0.5f);
  kneel.leftLeg = {90, 6, 0, 95, 0};
  kneel.rightLeg = {10, 8, 0, 100, 0};
  // Only the left foot is planted; the right shin trails behind the knee, so its foot keeps tip 0.
  FlatFoot(kneel.leftLeg, 0);
  kneel.rightArm = {30, 20, 0, 60, 0};
  HumanPose sitUp = Lying();
  sitUp.pelvisLean = -20;
  sitUp.spineLean = 20;
  sitUp.chestLean = 15;
  sitUp.leftLeg = {85, 10, 0, 100, 0};
  sitUp.rightLeg = {75, 10, 0, 50, 0};
  sitUp.leftArm = {-30, 25, 0, 10, 0};
  sitUp.rightArm = {-35, 25, 0, 10, 0};
  HumanPose buckle = Crouch(0.35f);
  buckle.spineLean = -10;
  buckle.chestLean = -10;
  buckle.leftArm = {40, 40, 0, 50, 0};
  buckle.rightArm = {30, 50, 0, 40, 0};

  // Fields are state, length, loop, grounded and pose. The gaits are captured by value because the
  // table outlives these locals. HumanAnimator creates its states from these names and falls back
  // to its first state for an unknown one, so rename a state in both places. "Fall Down" ends on
  // the Lying pose that starts "Get Up", which keeps the two joined.
  return {
      {"Idle", 3.0f, true, true, Idle},
      {"Walk", 1.1f, true, true, [walk](float t) { return GaitPose(walk, t); }},
      {"Run", 0.72f, true, true, [run](float t) { return GaitPose(run, t); }},
      {"Sprint", 0.6f, true, true, [sprint](float t) { return GaitPose(sprint, t); }},
      {"Jump", 0.6f, false, true, Keys({{0, crouch}, {0.35f, takeoff}, {1, tuck}})},
      {"Fall", 0.8f, true, false, Falling},
      {"Land", 0.5f, false, true, Keys({{0, Crouch(0.7f)}, {0.35f, Crouch(0.5f)}, {1, stand}})},
      // Short: the seat lets a player out only once this has run 1.2 times since they sat down.
      {"Drive Car", 1.5f, true, false, [](float t) { return Seated(std::sin(t * kTwoPi)); }},
      {"Drive Bike", 0.9f, true, false, Bike},
      {"Aim Pistol", 2.0f, true, true, [](float t) { return AimPistol(0.03f * std::sin(t * kTwoPi)); }},
      {"Fire Pistol", 0.3f, false, true, Keys({{0, AimPistol(0)}, {0.2f, AimPistol(1)}, {1, AimPistol(0)}})},
      {"Aim Rifle", 2.0f, true, true, [](float t) { return AimRifle(0.04f * std::sin(t * kTwoPi)); }},
      {"Fire Rifle", 0.25f, false, true, Keys({{0, AimRifle(0)}, {0.25f, AimRifle(1)}, {1, AimRifle(0)}})},
      {"Melee", 0.7f, false, true,
       Keys({{0, Punch(0, 0)}, {0.35f, Punch(1, 0)}, {0.55f, Punch(0, 1)}, {1, Punch(0, 0)}})},
      {"Phone", 3.0f, true, true, Phone},
      // The phone in the hand while dialling, a tap on its keys, and putting it away.
      {"MobileOn", 3.0f, true, true, Phone},
      {"MobileTap", 0.4f, false, true, Phone},
      {"MobileOff", 0.5f, false, true, Phone},
      {"Rope Hang", 1.6f, true, false, Hang},
      // The hook's throw: the arms reach up as the rope goes out.
      {"Grab And Slam", 0.5f, false, false, Hang},
      {"JetPack", 1.2f, true, false, Hover},
      {"Free Flying", 1.2f, true, false, Hover},
      {"Parachute", 2.0f, true, false, Parachute},
      {"Hit", 0.45f, false, true, Keys({{0, stand}, {0.25f, Flinch()}, {1, stand}})},
      {"Fall Down", 1.0f, false, true, Keys({{0, stand}, {0.3f, buckle}, {0.75f, Lying()}, {1, Lying()}})},
      {"Get Up", 1.6f, false, true,
       Keys({{0, Lying()}, {0.3f, sitUp}, {0.6f, kneel}, {0.8f, Crouch(0.3f)}, {1, stand}})},
  };
}

// The pelvis height that sets the lowest point of the body on the ground.
float GroundLift(const std::array<glm::quat, kHumanJointCount>& rotations, const glm::vec3& offset) {
  // The pose's own height is left out, since including it would cancel the offset Bake adds later.
  // With the pelvis at 0, a lowest contact at -0.9 gives a lift of 0.9.
  const auto positions = HumanJointPositions(rotations, {offset.x, 0, offset.z});
  float lowest = 1e9f;
  for (size_t j = 0; j < positions.size(); ++j)
    lowest = std::min(lowest, positions[j].y - HumanJoints()[j].contact);
  return -lowest;
}

std::shared_ptr<const engine::AnimationClip> Bake(const HumanClipDef& def) {
  auto clip = std::make_shared<engine::AnimationClip>(std::string(def.state), def.loop);
  const int keys = def.loop ? kLoopKeys : kOnceKeys;
  // A loop's last key would repeat its first, so the clip wraps onto key 0 instead.
  const int last = def.loop ? keys - 1 : keys;
  // A loop has 24 keys, the last at t = 23/24; a one-shot has 21 and reaches t = 1 exactly, so its
  // final pose is included.
  for (int k = 0; k <= last; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(keys);
    const HumanPose pose = def.pose(t);
    engine::AnimationKey key;
    key.time = t;
    const auto rotations = pose.Rotations();
    key.pose.rotations.assign(rotations.begin(), rotations.end());
    key.pose.rootOffset = pose.offset;
    // Ungrounded clips keep the written offset; here the written height becomes clearance above
    // the ground.
    if (def.grounded) key.pose.rootOffset.y = pose.offset.y + GroundLift(rotations, pose.offset);
    clip->AddKey(std::move(key));
  }
  return clip;
}

}  // namespace

// Bakes afresh on each call, unlike HumanClip, so callers should keep the result.
std::shared_ptr<const engine::AnimationClip> BakeHumanClip(const HumanClipDef& def) { return Bake(def); }

const std::vector<HumanClipDef>& HumanClipDefs() {
  // WithSeatClips must not call HumanClipDefs, as re-entering the initialization of this static is
  // undefined.
  static const std::vector<HumanClipDef> defs = WithSeatClips(MakeDefs());
  return defs;
}

std::shared_ptr<const engine::AnimationClip> HumanClip(std::string_view state) {
  // std::less<> lets find take a string_view without building a string. Should a state name occur
  // twice, emplace keeps the first clip.
  static const auto baked = [] {
    std::map<std::string, std::shared_ptr<const engine::AnimationClip>, std::less<>> m;
    for (const HumanClipDef& def : HumanClipDefs()) m.emplace(std::string(def.state), Bake(def));
    return m;
  }();
  auto it = baked.find(state);
  return it == baked.end() ? nullptr : it->second;
}

void AssignHumanClips(engine::Skeleton& skeleton) {
  // The lookup cannot miss, because the baked map comes from this same list.
  for (const HumanClipDef& def : HumanClipDefs())
    skeleton.SetClip(std::string(def.state), HumanClip(def.state));
}

// These forwarders give other files the poses and easing, which are local to this one.
HumanPose StandingPose() { return Stand(); }
HumanPose SeatedPose(float wheel) { return Seated(wheel); }
HumanPose CrouchedPose(float depth) { return Crouch(depth); }
std::function<HumanPose(float)> EasedKeys(std::vector<std::pair<float, HumanPose>> keys) {
  return Keys(std::move(keys));
}

}  // namespace content::people
