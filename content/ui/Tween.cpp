/*
 * Moves a UI object by storing its base values on enable and writing base combined with TweenValue
 * on every update. Since each step starts from the stored base, no error builds up, but outside
 * changes to the animated property are overwritten until OnDisable.
 */
#include "content/ui/Tween.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {
namespace {
constexpr float kTwoPi = 6.2831853f;
}

float TweenValue(TweenKind kind, float t, float duration, float amplitude, float delay) {
  // Keeps a zero or negative duration from dividing by zero or running backwards.
  const float d = std::max(duration, 1e-3f);
  switch (kind) {
    case TweenKind::PopIn: {
      const float u = std::clamp((t - delay) / d, 0.0f, 1.0f);
      // Back-out easing: overshoots by about a tenth, then settles at 1.
      constexpr float kBack = 1.70158f;
      const float v = u - 1.0f;
      // Gives 0 at u = 0, peaks near 1.1 at u = 0.58 and ends at 1.
      return 1.0f + (kBack + 1.0f) * v * v * v + kBack * v * v;
    }
    case TweenKind::Pulse: return 1.0f + amplitude * std::sin(kTwoPi * t / d);
    case TweenKind::Bob: return amplitude * std::sin(kTwoPi * t / d);
    // Negative because positive angles about z turn counter-clockwise.
    case TweenKind::Spin: return -amplitude * t / d;
    case TweenKind::FadeIn: return std::clamp((t - delay) / d, 0.0f, 1.0f);
  }
  return 0.0f;
}

void Tween::OnEnable() {
  engine::Transform& tr = transform();
  baseScale_ = tr.localScale();
  if (auto* rt = GetComponent<engine::RectTransform>()) basePosition_ = rt->anchoredPosition;
  if (auto* g = GetComponent<engine::Graphic>()) baseAlpha_ = g->color.a;
  captured_ = true;
  elapsed_ = 0.0f;
  // Applies the start pose at once, so a PopIn or FadeIn does not show its full state until the
  // first Update.
  Apply(0.0f);
}

void Tween::OnDisable() {
  // Without a capture the defaults would overwrite the object's real values.
  if (!captured_) return;
  // Back to the pose it had before the tween touched it.
  engine::Transform& tr = transform();
  tr.SetLocalScale(baseScale_);
  tr.SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->anchoredPosition = basePosition_;
  if (auto* g = GetComponent<engine::Graphic>()) g->color.a = baseAlpha_;
  captured_ = false;
}

void Tween::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  Apply(elapsed_);
}

void Tween::Apply(float t) {
  const float v = TweenValue(kind, t, duration, amplitude, delay);
  engine::Transform& tr = transform();
  switch (kind) {
    case TweenKind::PopIn:
    case TweenKind::Pulse: tr.SetLocalScale(baseScale_ * v); break;
    case TweenKind::Bob:
      if (auto* rt = GetComponent<engine::RectTransform>())
        rt->anchoredPosition = basePosition_ + glm::vec2(0, v);
      break;
    case TweenKind::Spin: tr.SetLocalRotation(glm::angleAxis(v * kTwoPi, glm::vec3(0, 0, 1))); break;
    case TweenKind::FadeIn:
      // Touches alpha only, so the tint can change during the fade.
      if (auto* g = GetComponent<engine::Graphic>()) g->color.a = baseAlpha_ * v;
      break;
  }
}

}  // namespace content::ui
