#pragma once
// Routes the pointer (mouse button 0, or a touch fed as it) and the navigation keys to the UI:
// down, up, click, drag and wheel go to the topmost raycast target's nearest handler; arrow
// keys and the D-pad move the focus to the nearest control in that direction, Return or the
// pad's South button submits it. Runs in the frame's input phase, before any Update.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UiSnapshot;
class UiSystem;

class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  // Beyond this distance from the press, a drag begins (and the press will not click).
  static constexpr float kDragThreshold = 10.0f;

  void Process();
  void Reset();

  Selectable* selected() const { return selected_.get(); }
  void SetSelected(Selectable* s) { selected_ = s; }
  // The object whose handler took the current press, if any.
  GameObject* pointerPress() const { return press_.get(); }

 private:
  PointerEventData Event(glm::vec2 pos, glm::vec2 delta, GameObject* hit) const;
  void Hover(GameObject* hit);
  void Press(GameObject* hit, glm::vec2 pos);
  void DragStep(GameObject* hit, glm::vec2 pos, glm::vec2 delta);
  void Release(GameObject* hit, glm::vec2 pos);
  void Navigate();

  UiSystem& ui_;
  Ref<GameObject> press_;
  Ref<GameObject> drag_;
  Ref<Selectable> hover_;
  Ref<Selectable> selected_;
  glm::vec2 pressPos_{0.0f};
  glm::vec2 lastPos_{0.0f};
  bool havePos_ = false;
  bool pressActive_ = false;
  bool dragging_ = false;
  bool useThreshold_ = true;
  bool eligibleForClick_ = false;
};

}  // namespace engine
