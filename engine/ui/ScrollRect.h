#pragma once
// A scroll view: the content rectangle moves inside the viewport (which clips it) by dragging or
// with the mouse wheel, and stays within it: it can be scrolled until its edges meet the
// viewport's, no further. normalizedPosition is 0 with the content's left/bottom edge at the
// viewport's, 1 with its right/top edge at the viewport's.

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ScrollRect : public UiBehaviour, public IDragHandler, public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 20.0f;  // canvas units per wheel step

  UiRole uiRole() const override { return UiRole::Scroll; }

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e, float wheelDelta) override;

 private:
  // Moves the content by a pixel offset on the enabled axes, kept inside the viewport's range.
  void MoveContentBy(glm::vec2 pixels);
  bool Rects(UiRect& contentPx, UiRect& viewPx, glm::vec2& pixelsPerUnit) const;

  glm::vec2 dragStartContent_{0.0f};
  glm::vec2 dragStartPointer_{0.0f};
};

}  // namespace engine
