#pragma once
// The clips every person plays, one per animator state, written as body poses over time and baked
// into keyframed clips once. Grounded clips stand on the ground: each key is lifted or lowered
// until the lowest part of the body touches it, so feet plant instead of floating or sinking.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "content/people/HumanPose.h"
#include "engine/anim/AnimationClip.h"

namespace engine {
class Skeleton;
}

namespace content::people {

struct HumanClipDef {
  std::string_view state;  // the animator state that plays it
  float length;            // seconds
  bool loop;
  bool grounded;
  std::function<HumanPose(float)> pose;  // at normalized time in [0, 1]
};

const std::vector<HumanClipDef>& HumanClipDefs();
// Baked once and shared by every person; null for a state without a clip.
std::shared_ptr<const engine::AnimationClip> HumanClip(std::string_view state);
// Bakes a clip written as poses into keys (other animators' clips on the same rig use it too).
std::shared_ptr<const engine::AnimationClip> BakeHumanClip(const HumanClipDef& def);
// Maps every clip onto the skeleton's states.
void AssignHumanClips(engine::Skeleton& skeleton);

// The poses and easing the clips are written with, for clips kept in files of their own.
HumanPose StandingPose();
HumanPose SeatedPose(float wheel);  // behind the wheel, hands turned by `wheel` in [-1, 1]
HumanPose CrouchedPose(float depth);
std::function<HumanPose(float)> EasedKeys(std::vector<std::pair<float, HumanPose>> keys);

}  // namespace content::people
