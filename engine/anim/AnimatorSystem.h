#pragma once
// The animation pass. Once per frame, after Update and the timed sequences, it advances every
// enabled Animator, runs the IK pass (OnAnimatorIK(layer) on the animator's object for each layer
// flagged for IK, with the goal weights reset just before), and then poses the object's
// FigurePose or Skeleton from the result, before LateUpdate sees the frame. At game speed 0 animators in the
// normal update mode are left as they are, requests included, until time runs again.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Engine;

class AnimatorSystem : public EngineSystem {
 public:
  static constexpr int kPriority = 0;

  // The engine's animation system, added on first use.
  static AnimatorSystem* Install(Engine& engine);
  // The running engine's system, or null.
  static AnimatorSystem* Current();

  int Priority() const override { return kPriority; }
  void OnAnimate() override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  int animatorCount() const { return static_cast<int>(animators_.size()); }

 private:
  std::vector<Animator*> animators_;
  std::vector<Ref<Animator>> pass_;  // this frame's animators; callbacks may remove any of them
};

}  // namespace engine
