#pragma once
// The animation pass. Once per frame, after Update and the timed sequences, it advances every
// enabled Animator, runs the IK pass (OnAnimatorIK(layer) on the animator's object for each layer
// flagged for IK, with the goal weights reset just before), and then poses the object's
// FigurePose or Skeleton from the result, before LateUpdate sees the frame. At game speed 0 animators in the
// normal update mode are left as they are, requests included, until time runs again.
//
// Animators in CullUpdateTransforms mode are posed only when the installed viewers (see
// SetViewers) may see a sphere of their culling radius around their object; without viewers
// every figure is posed.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Engine;

// Who looks at the world, for the pose culling: asked once per animation pass, then per figure.
class AnimationViewers {
 public:
  virtual ~AnimationViewers() = default;
  virtual void BeginPass() = 0;
  virtual bool MaySee(const glm::vec3& centre, float radius) const = 0;
};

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
  void SetViewers(std::unique_ptr<AnimationViewers> viewers) { viewers_ = std::move(viewers); }
  // Figures left unposed by the last pass because nobody could see them.
  int culledLastPass() const { return culled_; }

 private:
  std::vector<Animator*> animators_;
  std::vector<Ref<Animator>> pass_;  // this frame's animators; callbacks may remove any of them
  std::unique_ptr<AnimationViewers> viewers_;
  int culled_ = 0;
};

}  // namespace engine
