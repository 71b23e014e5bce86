/*
 * Supplies a two-state animator controller and turns the progress of "Start" into opacity and
 * scale.
 */
#include "content/promo/PromoIntro.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace content::promo {

std::shared_ptr<engine::AnimatorController> PromoIntro::Controller() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "PromoIntro";
  engine::AnimatorLayerDef& base = c->AddLayer("Base", 1.0f, false);
  base.defaultState = "Idle";
  base.AddState("Idle", 1.0f, true);
  base.AddState("Start", kStartSeconds, false);
  return c;
}

void PromoIntro::LateUpdate() {
  // One means fully shown, so a missing animator or another state leaves the view complete.
  float t = 1.0f;
  if (anim) {
    const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    if (info.IsName("Start")) t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
  }
  // Ease out: quick at first, settling gently.
  const float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  // Halfway through, e is 1 - 0.125 = 0.875, giving that opacity and a scale of 0.99.
  if (group) group->alpha = e;
  if (content) content->SetLocalScale(glm::vec3(0.92f + 0.08f * e, 0.92f + 0.08f * e, 1.0f));
}

}  // namespace content::promo
