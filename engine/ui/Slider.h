#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider (from the
// first pixel, no drag threshold) or by arrow keys while focused. The fill and handle rectangles
// follow the value through their anchors.

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Signal<float> onValueChanged{"onValueChanged"};

  float value() const { return Clamp(value_); }
  // Notifies the listeners when the (clamped, rounded) value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool UsesDragThreshold() const override { return false; }
  bool OnMove(glm::vec2 direction) override;

 protected:
  void OnVisualRefresh() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(glm::vec2 pixel);
  void UpdateVisuals();
  bool horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  }
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float value_ = 0.0f;
};

}  // namespace engine
