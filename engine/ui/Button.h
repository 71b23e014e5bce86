#pragma once
// A push button: a click (pointer down and up on it) or a submit while focused runs its listeners,
// when it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override;
};

}  // namespace engine
