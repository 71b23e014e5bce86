/*
 * Sets the animator's IK goals for both hands on every IK callback, reading the targets afresh so
 * the hands follow them as they move. Awake publishes the instance, and Start finds the animator
 * on which OnAnimatorIK depends.
 */
#include "game/grappling/PlayerHands.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<PlayerHands>;

void Pin(engine::Animator& animator, engine::AvatarIKGoal goal,
         const engine::Ref<engine::Transform>& target) {
  const float weight = target ? 1.0f : 0.0f;
  animator.SetIKPositionWeight(goal, weight);
  animator.SetIKRotationWeight(goal, weight);
  // The weights are already zero here, so clearing a target gives that hand back to the animation.
  if (!target) return;
  animator.SetIKPosition(goal, target->position());
  animator.SetIKRotation(goal, target->rotation());
}

// The humanoid rig names its joints; the hands sit somewhere below the animator's object.
engine::Transform* FindJoint(engine::Transform& root, std::string_view name) {
  // Depth-first search that starts with the root itself and returns the first match, or null when
  // no object has the name.
  if (root.gameObject().name() == name) return &root;
  for (int i = 0; i < root.childCount(); ++i) {
    if (engine::Transform* found = FindJoint(*root.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

PlayerHands* PlayerHands::Instance() { return Slot::Get(); }

void PlayerHands::Awake() { Slot::Set(this); }

void PlayerHands::Start() {
  animator = gameObject().GetComponent<engine::Animator>();
  leftHand = FindJoint(transform(), "LeftHand");
  rightHand = FindJoint(transform(), "RightHand");
}

void PlayerHands::OnAnimatorIK(int /*layerIndex*/) {
  engine::Animator* a = animator.get();
  if (!a) return;
  Pin(*a, engine::AvatarIKGoal::LeftHand, leftHandIKTarget);
  Pin(*a, engine::AvatarIKGoal::RightHand, rightHandIKTarget);
}

}  // namespace game
