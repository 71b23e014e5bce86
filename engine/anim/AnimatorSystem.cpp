/*
 * Keeps a list of registered animators and takes the active ones through advancing, IK callbacks
 * and posing, in that order, since the pose reads the state and goals that the earlier steps
 * produce. The pass walks a copy of the list made of Refs, because callbacks may destroy or
 * unregister animators while it runs.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/FigurePose.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem* AnimatorSystem::Install(Engine& engine) {
  if (AnimatorSystem* existing = engine.FindSystem<AnimatorSystem>()) return existing;
  return engine.AddOwnedSystem(std::make_unique<AnimatorSystem>());
}

AnimatorSystem* AnimatorSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Register(Animator* animator) {
  // Registering the same animator again does nothing; a double entry would advance it twice per
  // frame.
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), animator), animators_.end());
}

void AnimatorSystem::OnAnimate() {
  // Animators registered during the pass are not in this copy and wait for the next pass.
  pass_.assign(animators_.begin(), animators_.end());
  culled_ = 0;
  if (viewers_) viewers_->BeginPass();
  for (const Ref<Animator>& ref : pass_) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    const float dt =
        a->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // At game speed 0 an animator stands still as a whole: no state changes, no IK pass.
    if (dt <= 0) continue;
    a->Advance(dt * a->speed());
    // Must come before the handlers run, so that a goal nobody renews this frame does not linger.
    a->ResetIKGoals();
    for (int layer = 0; layer < a->layerCount(); ++layer) {
      if (!a->IsIKPassLayer(layer)) continue;
      a->gameObject().SendAnimatorIK(layer);
      // A handler may have switched the animator (or its object) off.
      if (!ref || !a->isActiveAndEnabled()) break;
    }
    if (!ref || !a->isActiveAndEnabled()) continue;
    // Culling comes after Advance and the IK callbacks, so an unseen animator still keeps its
    // state up to date; only the posing is saved.
    if (a->cullingMode() == AnimatorCullingMode::CullUpdateTransforms && viewers_ &&
        !viewers_->MaySee(a->transform().position(), a->cullingRadius())) {
      ++culled_;
      continue;
    }
    if (FigurePose* figure = a->GetComponent<FigurePose>(); figure && figure->isActiveAndEnabled())
      figure->Apply(*a);
    if (Skeleton* skeleton = a->GetComponent<Skeleton>(); skeleton && skeleton->isActiveAndEnabled())
      skeleton->Apply(*a);
  }
  pass_.clear();
}

}  // namespace engine
