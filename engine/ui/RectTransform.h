#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle in canvas units: anchors
// pick a sub-rectangle of the parent (both anchors equal: a point), sizeDelta adds to it, and
// anchoredPosition moves the pivot away from the anchors' reference point. It sits beside the
// object's Transform; the layout keeps that Transform's local position at the pivot (in the
// parent's local units) and places each canvas so that world positions are window pixels. A
// Transform moved by other code (SetParent keeping the world pose, a script following the
// pointer) is adopted back into anchoredPosition, as in the common engines. The Transform is
// brought in line whenever the layout runs (each frame's input and draw phases, and whenever a
// rectangle is asked for), so one made this frame has its world position only after that.

#include <glm/glm.hpp>

#include <array>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform : public UiBehaviour {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};

  UiRole uiRole() const override { return UiRole::Layout; }

  // Own rectangle in local units with the pivot at the origin (x, y: lower-left corner).
  UiRect rect() const;
  // The rectangle in window pixels (origin bottom-left) as laid out now; under no canvas it is
  // laid out against an empty parent.
  UiRect screenRect() const;
  // Lower-left, upper-left, upper-right, lower-right corners in world space (window pixels).
  std::array<glm::vec3, 4> GetWorldCorners() const;

  // Fills the parent: anchors at its corners, no extra size, no offset.
  void Stretch();
  // Keeps the anchors and sets the size along x (axis 0) or y (axis 1).
  void SetSizeWithCurrentAnchors(int axis, float size);

 private:
  friend struct UiLayout;
  // The local position the layout last wrote; a different one was set by someone else.
  glm::vec2 synced_{0.0f, 0.0f};
};

}  // namespace engine
