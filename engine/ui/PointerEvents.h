#pragma once
// Pointer events routed by the event system, and the handler interfaces a component implements
// to receive them. The event system finds a handler on the object under the pointer or on the
// nearest of its parents, as the common component engines do.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

struct PointerEventData {
  glm::vec2 position{0};       // window pixels from the bottom left
  glm::vec2 pressPosition{0};  // where the pointer went down
  glm::vec2 delta{0};          // movement since the previous frame
  bool dragging = false;
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> hit;           // the raycast target under the pointer
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Down and up on the same object, with no drag taken over by another object in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& /*e*/) {}
  // False for controls that follow the pointer from the first pixel (sliders).
  virtual bool UsesDragThreshold() const { return true; }
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  // Wheel steps this frame; positive is away from the player (scroll up).
  virtual void OnScroll(const PointerEventData& e, float wheelDelta) = 0;
};

}  // namespace engine
