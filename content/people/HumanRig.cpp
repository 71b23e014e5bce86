/*
 * Holds the humanoid's rest pose as a table of joints and turns it into plain numbers or into live
 * objects. HumanJointFrames walks the table to work out a pose without objects, while
 * BuildHumanRig walks it to create the transform hierarchy and the Skeleton. Both make a single
 * pass and look up the parent by index, so a parent has to come before its children, and the table
 * order has to match the HumanJoint enum. The attachment table also serves twice: to create the
 * named points and to find them again.
 */
#include "content/people/HumanRig.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content::people {

namespace {
constexpr int P(HumanJoint j) { return static_cast<int>(j); }
}  // namespace

// Offsets add up along the parent chain, so moving one joint moves all that hangs below it. The
// ankle shows how the numbers fit: 0.98 - 0.06 - 0.42 - 0.42 = 0.08, which is kAnkleHeight, so the
// rest pose stands on y = 0.
const std::array<HumanJointDef, kHumanJointCount>& HumanJoints() {
  // Hips at 0.92 m, shoulders at 1.46 m, the top of the head at 1.8 m.
  static const std::array<HumanJointDef, kHumanJointCount> joints{{
      {"Pelvis", -1, {0, 0.98f, 0}, 0.10f},
      {"Spine", P(HumanJoint::Pelvis), {0, 0.10f, 0}, 0.10f},
      {"Chest", P(HumanJoint::Spine), {0, 0.20f, 0}, 0.11f},
      {"Neck", P(HumanJoint::Chest), {0, 0.22f, 0}, 0.05f},
      {"Head", P(HumanJoint::Neck), {0, 0.09f, 0}, 0.10f},
      {"LeftUpperArm", P(HumanJoint::Chest), {-0.21f, 0.18f, 0}, 0.06f},
      {"LeftLowerArm", P(HumanJoint::LeftUpperArm), {0, -0.28f, 0}, 0.05f},
      {"LeftHand", P(HumanJoint::LeftLowerArm), {0, -0.25f, 0}, 0.04f},
      {"RightUpperArm", P(HumanJoint::Chest), {0.21f, 0.18f, 0}, 0.06f},
      {"RightLowerArm", P(HumanJoint::RightUpperArm), {0, -0.28f, 0}, 0.05f},
      {"RightHand", P(HumanJoint::RightLowerArm), {0, -0.25f, 0}, 0.04f},
      {"LeftUpperLeg", P(HumanJoint::Pelvis), {-0.10f, -0.06f, 0}, 0.08f},
      {"LeftLowerLeg", P(HumanJoint::LeftUpperLeg), {0, -0.42f, 0}, 0.07f},
      {"LeftFoot", P(HumanJoint::LeftLowerLeg), {0, -0.42f, 0}, kAnkleHeight},
      {"RightUpperLeg", P(HumanJoint::Pelvis), {0.10f, -0.06f, 0}, 0.08f},
      {"RightLowerLeg", P(HumanJoint::RightUpperLeg), {0, -0.42f, 0}, 0.07f},
      {"RightFoot", P(HumanJoint::RightLowerLeg), {0, -0.42f, 0}, kAnkleHeight},
  }};
  return joints;
}

// Offsets are in the joint's axes with +Z to the front, so BagPoint and BackPoint lie behind the
// body. The names become object names and are the keys HumanAttachment searches for, so they must
// stay unique.
const std::array<AttachmentDef, 12>& HumanAttachments() {
  static const std::array<AttachmentDef, 12> points{{
      {"ShirtPoint", HumanJoint::Chest, {0, 0.08f, 0}},
      {"TrousersPoint", HumanJoint::Pelvis, {0, -0.02f, 0}},
      {"CapPoint", HumanJoint::Head, {0, 0.19f, 0.01f}},
      {"HairPoint", HumanJoint::Head, {0, 0.12f, -0.01f}},
      {"GlassesPoint", HumanJoint::Head, {0, 0.10f, 0.11f}},
      {"LeftShoePoint", HumanJoint::LeftFoot, {0, -0.04f, 0.05f}},
      {"RightShoePoint", HumanJoint::RightFoot, {0, -0.04f, 0.05f}},
      {"LeftGlovePoint", HumanJoint::LeftHand, {0, -0.05f, 0}},
      {"RightGlovePoint", HumanJoint::RightHand, {0, -0.05f, 0}},
      {"BagPoint", HumanJoint::Spine, {0, 0.05f, -0.11f}},
      {"WeaponPoint", HumanJoint::RightHand, {0, -0.07f, 0.02f}},
      {"BackPoint", HumanJoint::Chest, {0, 0.12f, -0.13f}},
  }};
  return points;
}

std::array<HumanJointFrame, kHumanJointCount> HumanJointFrames(
    const std::array<glm::quat, kHumanJointCount>& rotations, const glm::vec3& pelvisOffset) {
  std::array<HumanJointFrame, kHumanJointCount> frame{};
  const auto& joints = HumanJoints();
  for (size_t j = 0; j < joints.size(); ++j) {
    const HumanJointDef& d = joints[j];
    if (d.parent < 0) {
      frame[j].position = d.offset + pelvisOffset;
      frame[j].rotation = rotations[j];
    } else {
      const HumanJointFrame& p = frame[static_cast<size_t>(d.parent)];
      // The offset is turned by the parent's rotation only; a joint's own rotation moves just what
      // hangs below it. With the upper arm swung a quarter turn forward, the elbow's 0.28 down
      // becomes 0.28 in front of the shoulder.
      frame[j].position = p.position + p.rotation * d.offset;
      frame[j].rotation = p.rotation * rotations[j];
    }
  }
  return frame;
}

std::array<glm::vec3, kHumanJointCount> HumanJointPositions(
    const std::array<glm::quat, kHumanJointCount>& rotations, const glm::vec3& pelvisOffset) {
  std::array<glm::vec3, kHumanJointCount> position{};
  const auto frame = HumanJointFrames(rotations, pelvisOffset);
  for (size_t j = 0; j < frame.size(); ++j) position[j] = frame[j].position;
  return position;
}

// Adds the rest heights from the head up to the root: 0.09 + 0.22 + 0.20 + 0.10 + 0.98 = 1.59,
// which leaves 1.8 - 1.59 = 0.21. Summing y alone is enough because nothing is rotated at rest.
float HumanCrownAboveHeadJoint() {
  float head = 0;
  for (int j = static_cast<int>(HumanJoint::Head); j >= 0; j = HumanJoints()[static_cast<size_t>(j)].parent)
    head += HumanJoints()[static_cast<size_t>(j)].offset.y;
  return kHumanHeight - head;
}

engine::Skeleton* BuildHumanRig(engine::GameObject& root) {
  std::vector<engine::Ref<engine::Transform>> joints;
  const auto& defs = HumanJoints();
  for (const HumanJointDef& d : defs) {
    // The parent's Transform is already in the list because its index is lower than the child's.
    engine::Transform& parent =
        d.parent < 0 ? root.transform() : *joints[static_cast<size_t>(d.parent)].get();
    engine::GameObject* joint = engine::GameObject::Create(std::string(d.name), &parent);
    joint->transform().SetLocalPosition(d.offset);
    joints.emplace_back(&joint->transform());
  }
  for (const AttachmentDef& a : HumanAttachments()) {
    engine::GameObject* point =
        engine::GameObject::Create(std::string(a.name), joints[static_cast<size_t>(a.joint)].get());
    point->transform().SetLocalPosition(a.offset);
  }
  auto* skeleton = root.AddComponent<engine::Skeleton>();
  // The list is moved away here, so the attachment points that look up their joints in it have to
  // be created first.
  skeleton->SetJoints(std::move(joints));
  // Knees bend back about +X, elbows forward about -X.
  const glm::vec3 knee(1, 0, 0);
  const glm::vec3 elbow(-1, 0, 0);
  skeleton->SetLimb(engine::AvatarIKGoal::LeftFoot, {P(HumanJoint::LeftUpperLeg), P(HumanJoint::LeftLowerLeg),
                                                     P(HumanJoint::LeftFoot), knee});
  skeleton->SetLimb(
      engine::AvatarIKGoal::RightFoot,
      {P(HumanJoint::RightUpperLeg), P(HumanJoint::RightLowerLeg), P(HumanJoint::RightFoot), knee});
  skeleton->SetLimb(engine::AvatarIKGoal::LeftHand, {P(HumanJoint::LeftUpperArm), P(HumanJoint::LeftLowerArm),
                                                     P(HumanJoint::LeftHand), elbow});
  skeleton->SetLimb(
      engine::AvatarIKGoal::RightHand,
      {P(HumanJoint::RightUpperArm), P(HumanJoint::RightLowerArm), P(HumanJoint::RightHand), elbow});
  return skeleton;
}

// Reads from the table which joint carries the point, then searches by name from that joint. Null
// comes back for a name outside the table or when the skeleton gives no such joint.
engine::Transform* HumanAttachment(const engine::Skeleton& skeleton, std::string_view name) {
  for (const AttachmentDef& a : HumanAttachments()) {
    if (a.name != name) continue;
    engine::Transform* joint = skeleton.joint(static_cast<int>(a.joint));
    return joint ? joint->Find(name) : nullptr;
  }
  return nullptr;
}

}  // namespace content::people
