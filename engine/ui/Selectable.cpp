/*
 * Combines pointer flags, focus and the interactable settings into one visual state and tints the
 * target graphic to match. The pointer handlers only record whether the pointer is held;
 * RefreshVisual later joins that with hover and focus, stores the state and applies its colour.
 * Disabling clears both flags, so a control comes back without a stale press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace engine {

Graphic* Selectable::ResolvedTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  hovered_ = false;
  pointerDown_ = false;
  state_ = SelectionState::Normal;
  if (transition == SelectableTransition::ColorTint) {
    if (Graphic* g = ResolvedTarget()) g->SetTint(colors.normalColor);
  }
}

void Selectable::OnPointerDown(const PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && UiLayout::GroupsInteractable(gameObject());
}

// Disabled outranks Pressed, which outranks Highlighted. Pressed needs hover too, so a held
// pointer that slides off drops the control to Normal, or to Highlighted if focused, and sliding
// back restores it.
void Selectable::RefreshVisual(bool groupsInteractable, bool focused, Graphic* ownGraphic) {
  if (!(interactable && groupsInteractable)) {
    state_ = SelectionState::Disabled;
  } else if (pointerDown_ && hovered_) {
    state_ = SelectionState::Pressed;
  } else if (hovered_ || focused) {
    state_ = SelectionState::Highlighted;
  } else {
    state_ = SelectionState::Normal;
  }
  if (transition == SelectableTransition::ColorTint) {
    Graphic* g = targetGraphic.get();
    if (!g) g = ownGraphic ? ownGraphic : ResolvedTarget();
    if (g) {
      switch (state_) {
        case SelectionState::Normal: g->SetTint(colors.normalColor); break;
        case SelectionState::Highlighted: g->SetTint(colors.highlightedColor); break;
        case SelectionState::Pressed: g->SetTint(colors.pressedColor); break;
        case SelectionState::Disabled: g->SetTint(colors.disabledColor); break;
      }
    }
  }
  OnVisualRefresh();
}

}  // namespace engine
