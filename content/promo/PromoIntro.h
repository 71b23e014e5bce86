#pragma once
// The entrance of a full-screen in-house view: while its animator plays the state "Start" the
// content fades in and settles from slightly small to full size; any other state shows it as is.
// The animator runs on real time, since the view is up while game speed is 0.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
struct AnimatorController;
class CanvasGroup;
class Transform;
}  // namespace engine

namespace content::promo {

class PromoIntro : public engine::Behaviour {
 public:
  static constexpr float kStartSeconds = 0.45f;
  // "Idle" (default) and a one-shot "Start".
  static std::shared_ptr<engine::AnimatorController> Controller();

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Transform> content;

  void LateUpdate() override;
};

}  // namespace content::promo
