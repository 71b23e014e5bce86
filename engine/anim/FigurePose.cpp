/*
 * Poses a figure by writing its joint transforms. Apply picks a pose kind from the state's name,
 * computes joint rotations at the state's phase, blends toward the next state during a transition,
 * writes the result on top of the captured rest rotations, and then turns limbs and hands toward
 * the IK goals. The order matters: rest rotations must be captured before the first write, and the
 * IK steps work in world space, so they follow the joints above them.
 */
#include "engine/anim/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/RotationMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
const glm::vec3 kDown(0, -1, 0);

// Positive degrees swing a hanging limb forward (+Z) or tip the torso forward.
glm::quat Swing(float degrees) { return glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0)); }
// Opposite sign to Swing: about +X, a positive angle takes an upright +Y axis toward +Z but a
// hanging -Y axis toward -Z.
glm::quat Lean(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
// Positive degrees lift a hanging limb out to the figure's right (+X), negative to its left.
glm::quat Raise(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

using anim_math::FromTo;

bool Contains(std::string_view text, std::string_view word) {
  // The cast is needed because tolower is undefined for negative values other than EOF, and a
  // plain char may be negative.
  auto lower = [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// The size goes on a separate child, not on the joint, so the scale does not stretch whatever else
// hangs from the joint, such as the head, arms and hands.
GameObject* Part(const char* name, Transform& parent, const glm::vec3& at, const glm::vec3& box,
                 const glm::vec3& boxOffset) {
  GameObject* joint = GameObject::Create(name, &parent);
  joint->transform().SetLocalPosition(at);
  GameObject* shape = GameObject::Create(std::string(name) + "Box", &joint->transform());
  shape->transform().SetLocalPosition(boxOffset);
  shape->transform().SetLocalScale(box);
  return joint;
}

}  // namespace

FigurePose* FigurePose::CreateRig(GameObject& root) {
  Transform& r = root.transform();
  GameObject* torso = Part("Torso", r, {0, 0.95f, 0}, {0.5f, 0.6f, 0.25f}, {0, 0.3f, 0});
  Transform& t = torso->transform();
  GameObject* head = Part("Head", t, {0, 0.62f, 0}, {0.24f, 0.26f, 0.24f}, {0, 0.13f, 0});
  GameObject* leftArm = Part("LeftArm", t, {-0.32f, 0.56f, 0}, {0.13f, 0.68f, 0.13f}, {0, -0.34f, 0});
  GameObject* rightArm = Part("RightArm", t, {0.32f, 0.56f, 0}, {0.13f, 0.68f, 0.13f}, {0, -0.34f, 0});
  // The legs hang from the root, not the torso, so a leaning torso does not carry them along. The
  // box is 0.95 long and centred 0.475 below the hip at 0.95, so it ends at height 0.
  GameObject* leftLeg = Part("LeftLeg", r, {-0.12f, 0.95f, 0}, {0.18f, 0.95f, 0.18f}, {0, -0.475f, 0});
  GameObject* rightLeg = Part("RightLeg", r, {0.12f, 0.95f, 0}, {0.18f, 0.95f, 0.18f}, {0, -0.475f, 0});
  GameObject* leftHand = GameObject::Create("LeftHand", &leftArm->transform());
  leftHand->transform().SetLocalPosition({0, -0.7f, 0});
  GameObject* rightHand = GameObject::Create("RightHand", &rightArm->transform());
  rightHand->transform().SetLocalPosition({0, -0.7f, 0});

  FigurePose* pose = root.AddComponent<FigurePose>();
  // The order must match the Joint enum, which indexes this array.
  pose->joints = {&t,
                  &head->transform(),
                  &leftArm->transform(),
                  &rightArm->transform(),
                  &leftLeg->transform(),
                  &rightLeg->transform()};
  pose->leftHand = &leftHand->transform();
  pose->rightHand = &rightHand->transform();
  return pose;
}

// Mapping a state again replaces its kind. Names are matched exactly, case included, unlike the
// word search in KindOf.
void FigurePose::MapState(std::string state, FigurePoseKind kind) {
  for (auto& [name, k] : mapped_) {
    if (name == state) {
      k = kind;
      return;
    }
  }
  mapped_.emplace_back(std::move(state), kind);
}

FigurePoseKind FigurePose::KindOf(std::string_view state) const {
  for (const auto& [name, kind] : mapped_) {
    if (name == state) return kind;
  }
  // The first matching line wins: "RunJump" gives Run, not Jump, unless MapState names it.
  if (Contains(state, "run") || Contains(state, "sprint")) return FigurePoseKind::Run;
  if (Contains(state, "walk")) return FigurePoseKind::Walk;
  if (Contains(state, "sit") || Contains(state, "drive")) return FigurePoseKind::Sit;
  if (Contains(state, "jump")) return FigurePoseKind::Jump;
  if (Contains(state, "fall") || Contains(state, "fly")) return FigurePoseKind::Fall;
  return FigurePoseKind::Idle;
}

std::array<glm::quat, FigurePose::kJointCount> FigurePose::PoseOf(FigurePoseKind kind, float phase) {
  const glm::quat id(1, 0, 0, 0);
  std::array<glm::quat, kJointCount> q;
  q.fill(id);
  // One full swing per cycle: s is 0 at phase 0, 1 at 0.25 and -1 at 0.75, so in Walk the left leg
  // goes 30 degrees forward and later 30 back. Sit, Jump and Fall do not use it.
  const float s = std::sin(phase * kTwoPi);
  switch (kind) {
    case FigurePoseKind::Idle:  // breathing: the arms sway a little
      q[LeftArm] = Raise(-5) * Swing(3 * s);
      q[RightArm] = Raise(5) * Swing(-3 * s);
      break;
    case FigurePoseKind::Walk:  // one stride per clip; arms swing against the legs
      q[Torso] = Lean(3);
      q[LeftLeg] = Swing(30 * s);
      q[RightLeg] = Swing(-30 * s);
      q[LeftArm] = Swing(-25 * s);
      q[RightArm] = Swing(25 * s);
      break;
    case FigurePoseKind::Run:
      q[Torso] = Lean(12);
      q[Head] = Lean(-8);
      q[LeftLeg] = Swing(50 * s);
      q[RightLeg] = Swing(-50 * s);
      q[LeftArm] = Swing(-45 * s);
      q[RightArm] = Swing(45 * s);
      break;
    case FigurePoseKind::Sit:  // thighs level, hands forward on a wheel or handlebars
      q[LeftLeg] = Swing(90);
      q[RightLeg] = Swing(90);
      q[LeftArm] = Swing(50);
      q[RightArm] = Swing(50);
      break;
    case FigurePoseKind::Jump:
      q[LeftLeg] = Swing(25);
      q[RightLeg] = Swing(10);
      q[LeftArm] = Swing(150);
      q[RightArm] = Swing(150);
      break;
    case FigurePoseKind::Fall:  // arms flung out, legs apart
      q[Torso] = Lean(-10);
      q[LeftArm] = Raise(-100);
      q[RightArm] = Raise(100);
      q[LeftLeg] = Raise(-15);
      q[RightLeg] = Raise(15);
      break;
  }
  return q;
}

void FigurePose::CaptureRest() {
  for (int j = 0; j < kJointCount; ++j) {
    const Transform* t = joints[static_cast<size_t>(j)].get();
    // A rest rotation is read only when the joint's transform changes. Read on every call, it
    // would include the pose written last time, and the turns would add up.
    if (t != restOf_[static_cast<size_t>(j)]) {
      restOf_[static_cast<size_t>(j)] = t;
      rest_[static_cast<size_t>(j)] = t ? t->localRotation() : glm::quat(1, 0, 0, 0);
    }
  }
}

// Turns the limb as one rigid piece, so it points at the goal but may end short of it or go past.
// Weight 0 keeps the animated rotation, 1 points straight at the goal and 0.5 lies halfway.
void FigurePose::Reach(Joint joint, const glm::vec3& goal, float weight, const glm::quat& animated) {
  Transform* t = joints[static_cast<size_t>(joint)].get();
  if (!t || weight <= 0) return;
  const glm::vec3 toGoal = goal - t->position();
  // With the goal at the joint itself there is no direction to normalize.
  if (glm::length(toGoal) < 1e-5f) return;
  const glm::quat parent = t->parent() ? t->parent()->rotation() : glm::quat(1, 0, 0, 0);
  const glm::quat& rest = rest_[static_cast<size_t>(joint)];
  // The limb's rest axis points at the goal when parent * rest * reach takes -Y onto the goal.
  const glm::vec3 local = glm::inverse(parent * rest) * glm::normalize(toGoal);
  // With parent and rest unrotated, a goal straight ahead gives local (0, 0, 1), and reach is a
  // 90-degree forward swing from -Y.
  const glm::quat reach = FromTo(kDown, glm::normalize(local));
  t->SetLocalRotation(rest * glm::slerp(animated, reach, weight));
}

void FigurePose::Apply(const Animator& animator) {
  CaptureRest();
  std::array<glm::quat, kJointCount> pose = PoseOf(FigurePoseKind::Idle, 0);
  if (animator.layerCount() > 0) {
    auto phaseOf = [](const AnimatorStateInfo& info) {
      const float t = info.normalizedTime;
      // Looping time wraps, so 2.25 gives 0.25; otherwise the pose holds at the end, so 1.7 gives
      // 1.
      return info.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    };
    const AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(0);
    // A state without a name leaves the idle pose set above.
    if (!current.name.empty()) pose = PoseOf(KindOf(current.name), phaseOf(current));
    if (animator.IsInTransition(0)) {
      const AnimatorStateInfo next = animator.GetNextAnimatorStateInfo(0);
      const auto into = PoseOf(KindOf(next.name), phaseOf(next));
      // At 0 the current pose shows and at 1 the next one; at 0.25 each joint has turned a quarter
      // of the way.
      const float w = animator.GetAnimatorTransitionInfo(0).normalizedTime;
      for (int j = 0; j < kJointCount; ++j)
        pose[static_cast<size_t>(j)] =
            glm::slerp(pose[static_cast<size_t>(j)], into[static_cast<size_t>(j)], w);
    }
  }
  // Torso first: the limbs' reach below depends on where it leaves the shoulders.
  for (int j = 0; j < kJointCount; ++j) {
    if (Transform* t = joints[static_cast<size_t>(j)].get())
      t->SetLocalRotation(rest_[static_cast<size_t>(j)] * pose[static_cast<size_t>(j)]);
  }
  Reach(LeftArm, animator.GetIKPosition(AvatarIKGoal::LeftHand),
        animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), pose[LeftArm]);
  Reach(RightArm, animator.GetIKPosition(AvatarIKGoal::RightHand),
        animator.GetIKPositionWeight(AvatarIKGoal::RightHand), pose[RightArm]);
  Reach(LeftLeg, animator.GetIKPosition(AvatarIKGoal::LeftFoot),
        animator.GetIKPositionWeight(AvatarIKGoal::LeftFoot), pose[LeftLeg]);
  Reach(RightLeg, animator.GetIKPosition(AvatarIKGoal::RightFoot),
        animator.GetIKPositionWeight(AvatarIKGoal::RightFoot), pose[RightLeg]);
  auto turnHand = [&](const Ref<Transform>& hand, AvatarIKGoal goal) {
    Transform* h = hand.get();
    const float w = animator.GetIKRotationWeight(goal);
    if (h && w > 0) h->SetRotation(glm::slerp(h->rotation(), animator.GetIKRotation(goal), w));
  };
  // The hands are set in world space after the arms have reached; done earlier, the arm's turn
  // would carry the hand away from its goal rotation.
  turnHand(leftHand, AvatarIKGoal::LeftHand);
  turnHand(rightHand, AvatarIKGoal::RightHand);
}

}  // namespace engine
