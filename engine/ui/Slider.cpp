/*
 * Maps presses, drags and arrow keys to a value in the slider's range, and the value back to fill
 * and handle anchors. Pointer input becomes a 0 to 1 fraction of the sliding area, then a value;
 * all changes end in Set, which clamps, moves the visuals and notifies last, so listeners see the
 * finished state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

float Slider::Clamp(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  // Compares clamped values, not the raw field: if maxValue dropped to 3 while 5 was stored,
  // setting 3 is no change.
  const float before = value();
  value_ = Clamp(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  // Also works when minValue exceeds maxValue: from 10 to 0, a value of 7.5 gives -2.5 / -10 =
  // 0.25.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetFromPointer(glm::vec2 pixel) {
  // The area the handle (or the fill) slides in; the slider itself when it has neither.
  GameObject* area = &gameObject();
  if (RectTransform* h = handleRect.get(); h && h->transform().parent()) {
    area = &h->transform().parent()->gameObject();
  } else if (RectTransform* f = fillRect.get(); f && f->transform().parent()) {
    area = &f->transform().parent()->gameObject();
  }
  const UiRect r = UiLayout::Resolve(*area).state.pixelRect();
  float t = 0;
  if (horizontal()) {
    t = r.width > 0 ? (pixel.x - r.x) / r.width : 0.0f;
  } else {
    t = r.height > 0 ? (pixel.y - r.y) / r.height : 0.0f;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // The base records the press even when the slider cannot be used; only the value change is
  // guarded.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::OnMove(glm::vec2 dir) {
  const float along = horizontal() ? dir.x : dir.y;
  if (along == 0 || !IsInteractable()) return false;
  // A tenth of the range, or one whole unit, since a smaller step could round back to the same
  // value.
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value() + (reversed() ? -along : along) * step);
  return true;
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* f = fillRect.get()) {
    // Reversed sliders fill from the far end: at n = 0.25 the fill spans 0.75 to 1 and the handle
    // sits at 0.75.
    f->anchorMin[axis] = reversed() ? 1.0f - n : 0.0f;
    f->anchorMax[axis] = reversed() ? 1.0f : n;
  }
  if (RectTransform* h = handleRect.get()) {
    const float at = reversed() ? 1.0f - n : n;
    h->anchorMin[axis] = at;
    h->anchorMax[axis] = at;
  }
}

}  // namespace engine
