/*
 * Turns pointer calls into signals gated by pressed_, which only an accepted down sets, so drags
 * and releases without one are dropped.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void EventTrigger::OnPointerDown(const PointerEventData& e) {
  if (!UiLayout::GroupsInteractable(gameObject())) return;
  pressed_ = true;
  last_ = e;
  onPointerDown.Invoke(e);
}

void EventTrigger::OnPointerUp(const PointerEventData& e) {
  if (!pressed_) return;
  pressed_ = false;
  last_ = e;
  onPointerUp.Invoke(e);
}

void EventTrigger::OnDrag(const PointerEventData& e) {
  if (!pressed_ || !UiLayout::GroupsInteractable(gameObject())) return;
  last_ = e;
  onDrag.Invoke(e);
}

void EventTrigger::OnDisable() {
  if (!pressed_) return;
  // Cleared before the signal, so a listener that disables this trigger again sends no second
  // release.
  pressed_ = false;
  onPointerUp.Invoke(last_);
}

}  // namespace engine
