#include "engine/ui/Button.h"

#include <string>

namespace engine {

namespace {
// A copy of the name: a listener may rename the button while the others still wait.
void Click(const Button& b) { b.onClick.InvokeFor(std::string(b.name())); }
}  // namespace

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Click(*this);
}

void Button::OnSubmit() {
  if (IsInteractable()) Click(*this);
}

}  // namespace engine
