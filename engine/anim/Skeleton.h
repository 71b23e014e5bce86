#pragma once
// Poses a transform hierarchy (a rig) from its Animator with keyframed clips: each state of layer 0
// plays the clip mapped to it at the state's normalized time, a cross-fade blends the two clips by
// the transition's progress, and then the limbs reach for the animator's IK goals by their
// weights, bending only about their hinge axes (so knees and elbows never fold the wrong way).
//
// The component only moves transforms; what is drawn on each joint belongs to the content.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Transform;
enum class AvatarIKGoal;

class Skeleton : public Behaviour {
 public:
  // A two-bone chain reaching for one IK goal. `hinge` is the lower joint's local axis about which
  // a positive turn bends the limb.
  struct Limb {
    int upper = -1, lower = -1, end = -1;
    glm::vec3 hinge{1, 0, 0};
  };

  // Joints in clip order; joint 0 is the root whose position the clips offset.
  void SetJoints(std::vector<Ref<Transform>> joints);
  int jointCount() const { return static_cast<int>(joints_.size()); }
  Transform* joint(int index) const;

  void SetLimb(AvatarIKGoal goal, Limb limb);
  // The clip a state plays (by the state's name, exactly); states without one hold the rest pose.
  void SetClip(std::string state, std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* ClipOf(std::string_view state) const;

  // Poses the joints from a sample (rotations relative to the rest pose).
  void ApplySample(const SkeletonSample& sample);
  // Layer 0 of the animator, blended across its cross-fade, then the IK goals (the AnimatorSystem
  // calls this after the IK pass).
  void Apply(const Animator& animator);

 private:
  void Reach(const Limb& limb, const glm::vec3& goal, float weight);

  std::vector<Ref<Transform>> joints_;
  std::vector<glm::quat> restRotation_;
  glm::vec3 restRoot_{0.0f};
  std::array<Limb, 4> limbs_{};
  std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> clips_;
  // Kept between frames so posing allocates nothing.
  std::vector<Transform*> posedJoints_;
  std::vector<glm::quat> posedRotations_;
};

}  // namespace engine
