#pragma once
// A push button: a click (pointer down and up on it) or a submit while focused runs its listeners,
// when it is interactable.

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick{"onClick"};

  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override;
};

}  // namespace engine
