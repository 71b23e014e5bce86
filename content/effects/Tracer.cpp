/*
 * Redraws a two-point streak from its age each frame, and once on waking so that it has a shape
 * before the first Update.
 */
#include "content/effects/Tracer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace content {

void Tracer::Awake() { Apply(); }

void Tracer::SetLength(float metres) {
  length_ = std::max(0.0f, metres);
  Apply();
}

void Tracer::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= kLifetime) {
    engine::Destroy(&gameObject());
    return;
  }
  Apply();
}

void Tracer::Apply() {
  auto* line = gameObject().GetComponent<engine::LineRenderer>();
  if (!line) return;
  const float t = std::clamp(age_ / kLifetime, 0.0f, 1.0f);
  // The tail chases the head, quickly at first, so the streak reads as something travelling.
  const float tail = 1 - (1 - t) * (1 - t);
  line->SetPositionCount(2);
  // Halfway through its life the tail is at 0.75, so a streak of length 40 runs from 27 to 40. The
  // factor 0.9 keeps a last tenth visible.
  line->SetPosition(0, {0, 0, length_ * tail * 0.9f});
  line->SetPosition(1, {0, 0, length_});
  const float fade = 1 - t;
  glm::vec4 head = kColor;
  head.a *= fade;
  glm::vec4 back = kColor;
  back.a *= 0.15f * fade;
  line->SetColors(back, head);
}

}  // namespace content
