#pragma once
// Poses a simple articulated figure from its Animator, so a player sees what the state machine is
// doing: the joint objects (torso, head, arms, legs) turn by the pose of the current state (idle,
// walk and run swinging with the state's normalized time, sitting or driving, jumping, falling),
// blended across cross-fades, and then the arms and legs reach for the IK goals by their weights.
//
// Pure transform math on child transforms; what gets drawn at each joint is up to the content (the
// rig made by CreateRig leaves a scaled "...Box" child under each joint for a unit cube).

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class GameObject;
class Transform;

enum class FigurePoseKind { Idle, Walk, Run, Sit, Jump, Fall };

class FigurePose : public Behaviour {
 public:
  enum Joint { Torso, Head, LeftArm, RightArm, LeftLeg, RightLeg, kJointCount };

  // Limbs hang along their joint's local -Y at rest; the torso and head stand along +Y.
  std::array<Ref<Transform>, kJointCount> joints;
  // Optional: turned to the hand IK goals' rotations.
  Ref<Transform> leftHand, rightHand;

  // Builds a 1.8 m figure under `root` (hips at 0.95 m) and adds the component wired to it.
  static FigurePose* CreateRig(GameObject& root);

  // States map to poses by this table first, then by their names ("walk", "run", "sit", "drive",
  // "jump", "fall", "fly" anywhere in the name, any case); anything else stands idle.
  void MapState(std::string state, FigurePoseKind kind);
  FigurePoseKind KindOf(std::string_view state) const;

  // Rotations of the joints relative to their rest pose, for one pose at a phase in [0, 1).
  static std::array<glm::quat, kJointCount> PoseOf(FigurePoseKind kind, float phase);

  // Poses the joints from layer 0 of the animator and its IK goals (the AnimatorSystem calls this
  // after the IK pass).
  void Apply(const Animator& animator);

 private:
  void CaptureRest();
  void Reach(Joint joint, const glm::vec3& goal, float weight, const glm::quat& animated);

  std::vector<std::pair<std::string, FigurePoseKind>> mapped_;
  std::array<glm::quat, kJointCount> rest_{};
  std::array<const Transform*, kJointCount> restOf_{};
};

}  // namespace engine
