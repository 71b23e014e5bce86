/*
 * Turns an animator's layer 0 into joint rotations. Apply samples the current state's clip, blends
 * in the next state's sample during a transition, hands the result to ApplySample, and only then
 * runs Reach for the four limbs, because the limb solve starts from the world positions the sample
 * produced. Samples are offsets from the rest pose that SetJoints captures, so the joints must
 * stand in that pose when they are handed over.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/RotationMath.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
// the clamp. Neither vector may have zero length.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

using anim_math::FromTo;

}  // namespace

void Skeleton::SetJoints(std::vector<Ref<Transform>> joints) {
  joints_ = std::move(joints);
  restRotation_.clear();
  // A null joint still gets an identity entry, so restRotation_ keeps the same indices as joints_.
  for (const Ref<Transform>& j : joints_)
    restRotation_.push_back(j ? j->localRotation() : glm::quat(1, 0, 0, 0));
  restRoot_ = !joints_.empty() && joints_[0] ? joints_[0]->localPosition() : glm::vec3(0.0f);
}

Transform* Skeleton::joint(int index) const {
  // Limb indices default to -1, so an unset limb yields null here and its callers skip it.
  if (index < 0 || index >= jointCount()) return nullptr;
  return joints_[static_cast<size_t>(index)].get();
}

void Skeleton::SetLimb(AvatarIKGoal goal, Limb limb) { limbs_[static_cast<size_t>(goal)] = limb; }

void Skeleton::SetClip(std::string state, std::shared_ptr<const AnimationClip> clip) {
  for (auto& [name, c] : clips_) {
    if (name == state) {
      c = std::move(clip);
      return;
    }
  }
  clips_.emplace_back(std::move(state), std::move(clip));
}

const AnimationClip* Skeleton::ClipOf(std::string_view state) const {
  for (const auto& [name, clip] : clips_) {
    if (name == state) return clip.get();
  }
  return nullptr;
}

void Skeleton::ApplySample(const SkeletonSample& sample) {
  posedJoints_.resize(joints_.size());
  posedRotations_.resize(joints_.size());
  for (size_t j = 0; j < joints_.size(); ++j) {
    posedJoints_[j] = joints_[j].get();
    // A sample with fewer rotations than the rig has joints leaves the remaining joints at rest.
    const glm::quat q = j < sample.rotations.size() ? sample.rotations[j] : glm::quat(1, 0, 0, 0);
    posedRotations_[j] = restRotation_[j] * q;
  }
  // With a root, the whole pose goes through one call, and the list it receives may hold nulls.
  // Without one, each joint is set on its own and the sample's root offset is not used.
  if (Transform* root = joint(0)) {
    root->SetLocalPose(restRoot_ + sample.rootOffset, posedJoints_, posedRotations_);
    return;
  }
  for (size_t j = 0; j < joints_.size(); ++j) {
    if (Transform* t = posedJoints_[j]) t->SetLocalRotation(posedRotations_[j]);
  }
}

void Skeleton::Apply(const Animator& animator) {
  SkeletonSample pose;
  if (animator.layerCount() > 0) {
    auto sampleOf = [&](const AnimatorStateInfo& info) {
      const AnimationClip* clip = ClipOf(info.name);
      return clip ? clip->Sample(info.normalizedTime) : SkeletonSample{};
    };
    pose = sampleOf(animator.GetCurrentAnimatorStateInfo(0));
    if (animator.IsInTransition(0)) {
      const SkeletonSample into = sampleOf(animator.GetNextAnimatorStateInfo(0));
      pose = SkeletonSample::Blend(pose, into, animator.GetAnimatorTransitionInfo(0).normalizedTime);
    }
  }
  ApplySample(pose);
  for (int g = 0; g < 4; ++g) {
    const auto goal = static_cast<AvatarIKGoal>(g);
    Reach(limbs_[static_cast<size_t>(g)], animator.GetIKPosition(goal), animator.GetIKPositionWeight(goal));
    Transform* end = joint(limbs_[static_cast<size_t>(g)].end);
    const float w = animator.GetIKRotationWeight(goal);
    // This follows Reach, which turns the joints above, so the end's world rotation is set after
    // those turns.
    if (end && w > 0) end->SetRotation(glm::slerp(end->rotation(), animator.GetIKRotation(goal), w));
  }
}

// Two steps: open or close the lower joint until the chain has the right length, then turn the
// upper joint to aim it. With both bones 1 long and a reach of 1, the law of cosines gives
// acos(0.5) = 60 degrees; if the joint now stands at 90, it turns 30 about the hinge.
void Skeleton::Reach(const Limb& limb, const glm::vec3& goal, float weight) {
  Transform* upper = joint(limb.upper);
  Transform* lower = joint(limb.lower);
  Transform* end = joint(limb.end);
  if (!upper || !lower || !end || weight <= 0) return;
  const glm::vec3 a = upper->position();
  const glm::vec3 b = lower->position();
  const glm::vec3 c = end->position();
  // The weight moves the target, not the angles: at 0.5 the end aims halfway between its sampled
  // position and the goal.
  const glm::vec3 target = glm::mix(c, goal, std::clamp(weight, 0.0f, 1.0f));
  const float lab = glm::length(b - a);
  const float lbc = glm::length(c - b);
  if (lab < 1e-5f || lbc < 1e-5f) return;
  // Bend the hinge until the chain spans the distance to the target (clamped to what it can reach).
  const float reach = std::clamp(glm::length(target - a), std::abs(lab - lbc) + 1e-3f, lab + lbc - 1e-3f);
  const float current = AngleBetween(a - b, c - b);
  const float wanted =
      std::acos(std::clamp((lab * lab + lbc * lbc - reach * reach) / (2 * lab * lbc), -1.0f, 1.0f));
  // The hinge is stored in the lower joint's local space, and the turn below is applied in world
  // space, so it is converted first.
  const glm::vec3 hinge = glm::normalize(lower->rotation() * limb.hinge);
  lower->SetRotation(glm::angleAxis(current - wanted, hinge) * lower->rotation());
  // Then swing the whole chain so its end lands on the target.
  const glm::vec3 toEnd = end->position() - a;
  const glm::vec3 toTarget = target - a;
  // A zero-length vector has no direction to normalize, so the swing is skipped; the bend above
  // stays.
  if (glm::length(toEnd) < 1e-5f || glm::length(toTarget) < 1e-5f) return;
  upper->SetRotation(FromTo(glm::normalize(toEnd), glm::normalize(toTarget)) * upper->rotation());
}

}  // namespace engine
