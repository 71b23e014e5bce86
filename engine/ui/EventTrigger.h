#pragma once
// Pointer down, up and drag callbacks on any UI object: on-screen driving buttons that act while
// held, touch areas, map drags. A trigger under a non-interactable canvas group ignores presses,
// and a trigger switched off while held reports the release, so a held flag never sticks.

#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class EventTrigger : public UiBehaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IDragHandler {
 public:
  Signal<const PointerEventData&> onPointerDown{"onPointerDown"};
  Signal<const PointerEventData&> onPointerUp{"onPointerUp"};
  Signal<const PointerEventData&> onDrag{"onDrag"};

  bool isPressed() const { return pressed_; }

  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  bool pressed_ = false;
  PointerEventData last_;
};

}  // namespace engine
