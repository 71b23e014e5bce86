/*
 * Builds the door animation in code: one controller shared by the doors, and a pair of opening and
 * closing clips made per prop from its closed and open poses. The two public functions only work
 * out those poses; Rig then puts a Skeleton and an Animator on the host. The controller's states
 * and the skeleton's clips meet by the names "Open" and "Close", so a rename must be made on both
 * sides.
 */
#include "content/props/PropAnimations.h"

#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content::props {

namespace {

constexpr float kDoorSeconds = 0.6f;

// Closed at rest; "Open" and "Close" play once and hold their last key. A door caught half way
// fades across, so it never jumps.
std::shared_ptr<const engine::AnimatorController> DoorController() {
  // Built on the first call and handed out again afterwards, so a change to it reaches the doors
  // already rigged.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Door";
    c->AddBool("DoorOpen").AddBool("DoorClose");
    engine::AnimatorLayerDef& layer = c->AddLayer("Base");
    layer.AddState("Closed", 1.0f);
    layer.AddState("Open", kDoorSeconds, false);
    layer.AddState("Close", kDoorSeconds, false);
    // The indexes follow the AddState calls above: 0 is Closed, 1 Open, 2 Close. No transition
    // leads back to Closed, so after its first opening a door alternates between the other two.
    layer.states[0].AddTransition("Open", 0.1f).If("DoorOpen");
    layer.states[1].AddTransition("Close", 0.2f).If("DoorClose");
    layer.states[2].AddTransition("Open", 0.2f).If("DoorOpen");
    return c;
  }();
  return controller;
}

engine::SkeletonSample Pose(const std::vector<glm::quat>& turns, const glm::vec3& offset = glm::vec3(0.0f)) {
  return engine::SkeletonSample{turns, offset};
}

std::shared_ptr<engine::AnimationClip> Between(const char* name, const engine::SkeletonSample& from,
                                               const engine::SkeletonSample& to) {
  auto clip = std::make_shared<engine::AnimationClip>(name, false);
  // With an 80 degree swing the middle key stands at 60 degrees, leaving 20 for the rest of the
  // clip.
  clip->AddKey({0.0f, from});
  // Eased: most of the swing early, settling at the end.
  clip->AddKey({0.4f, engine::SkeletonSample::Blend(from, to, 0.75f)});
  clip->AddKey({1.0f, to});
  return clip;
}

// The turns in both poses must be in the same order as the joints.
void Rig(engine::GameObject& host, std::vector<engine::Ref<engine::Transform>> joints,
         const engine::SkeletonSample& closed, const engine::SkeletonSample& open) {
  auto* skeleton = host.AddComponent<engine::Skeleton>();
  skeleton->SetJoints(std::move(joints));
  skeleton->SetClip("Open", Between("DoorOpen", closed, open));
  skeleton->SetClip("Close", Between("DoorClose", open, closed));
  host.AddComponent<engine::Animator>()->SetController(DoorController());
}

}  // namespace

void AnimateSwingDoors(engine::GameObject& host, engine::Transform& left, engine::Transform& right,
                       float degrees) {
  const glm::quat rest(1, 0, 0, 0);
  // The right leaf gets the inverse turn, so the two mirror each other.
  const glm::quat in = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
  Rig(host, {engine::Ref<engine::Transform>(&left), engine::Ref<engine::Transform>(&right)},
      Pose({rest, rest}), Pose({in, glm::inverse(in)}));
}

void AnimateSlidingDoor(engine::GameObject& host, engine::Transform& panel, const glm::vec3& travel) {
  const glm::quat rest(1, 0, 0, 0);
  Rig(host, {engine::Ref<engine::Transform>(&panel)}, Pose({rest}), Pose({rest}, travel));
}

}  // namespace content::props
