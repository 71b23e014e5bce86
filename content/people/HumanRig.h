#pragma once
// The one humanoid rig every person in the city shares: 17 joints in a transform hierarchy,
// 1.8 m tall, facing +Z with its right side towards +X, every limb hanging along its joint's -Y at
// rest. Joints carry no drawn parts themselves; the parts are children ("<Joint>Mesh"), and the
// outfit, the weapon hand and the back have named empty children for later items to hang on.

#include <array>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
class Skeleton;
class Transform;
}  // namespace engine

namespace content::people {

enum class HumanJoint {
  Pelvis,
  Spine,
  Chest,
  Neck,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};
inline constexpr int kHumanJointCount = 17;

struct HumanJointDef {
  std::string_view name;
  int parent;        // -1: the rig's root object
  glm::vec3 offset;  // from the parent joint, at rest
  float contact;     // how far the body's surface reaches below the joint when it lies on the ground
};
const std::array<HumanJointDef, kHumanJointCount>& HumanJoints();
inline const HumanJointDef& JointDef(HumanJoint j) { return HumanJoints()[static_cast<size_t>(j)]; }

inline constexpr float kHumanHeight = 1.8f;
inline constexpr float kAnkleHeight = 0.08f;

// Where each outfit category, the weapon and the back hang their items, and on which joint.
struct AttachmentDef {
  std::string_view name;
  HumanJoint joint;
  glm::vec3 offset;
};
const std::array<AttachmentDef, 12>& HumanAttachments();

// World positions (relative to the rig's root) of every joint for local rotations relative to the
// rest pose and an offset of the pelvis, without building any objects.
std::array<glm::vec3, kHumanJointCount> HumanJointPositions(
    const std::array<glm::quat, kHumanJointCount>& rotations, const glm::vec3& pelvisOffset);
// The same, with each joint's world rotation as well: where a point on a body part ends up.
struct HumanJointFrame {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
};
std::array<HumanJointFrame, kHumanJointCount> HumanJointFrames(
    const std::array<glm::quat, kHumanJointCount>& rotations, const glm::vec3& pelvisOffset);
// How far the crown of the head is from the head joint, along the head's up.
float HumanCrownAboveHeadJoint();

// Builds the bare joint hierarchy and attachment points under `root` and adds the Skeleton wired to
// it (limbs set up for the hand and foot IK goals). Parts are added by DressHuman.
engine::Skeleton* BuildHumanRig(engine::GameObject& root);
// An attachment point of a rig built by BuildHumanRig, by its name; null when there is none.
engine::Transform* HumanAttachment(const engine::Skeleton& skeleton, std::string_view name);

}  // namespace content::people
