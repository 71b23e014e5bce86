#pragma once
// A screen-space canvas: UI under it draws and takes clicks; UI under none is invisible. The
// canvas fills the window and is scaled against a reference resolution (matching width and
// height by matchWidthOrHeight, 0 = width, 1 = height), so layouts keep their proportions on
// every screen. sortingOrder picks the stacking band (CanvasOrder); a nested canvas draws with
// its parent canvas unless it overrides the sorting.

#include <glm/glm.hpp>

#include "engine/ui/CanvasOrder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas : public UiBehaviour {
 public:
  int sortingOrder = CanvasOrder::Hud;
  bool overrideSorting = false;  // nested canvases only: stack on its own instead of inline
  bool scaleWithScreenSize = true;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1.0f;  // used when not scaling with the screen

  UiRole uiRole() const override { return UiRole::Canvas; }
  void OnEnable() override;
  void OnDisable() override;

  // Window pixels per canvas unit on the current display.
  float scaleFactor() const;
  // The canvas's size in its own units.
  glm::vec2 size() const;
};

}  // namespace engine
