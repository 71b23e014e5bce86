#pragma once
// Base of the controls a player operates (buttons, sliders, choice lists): whether it can be used,
// the colour tint of its target graphic per state, and its part in keyboard and pad navigation.

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic;

struct ColorBlock {
  glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

enum class SelectableTransition { None, ColorTint };
// None keeps a control out of arrow-key and D-pad navigation (it still takes clicks).
enum class Navigation { Automatic, None };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // empty: the graphic on this object
  Navigation navigation = Navigation::Automatic;

  UiRole uiRole() const override { return UiRole::Selectable; }
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  // Interactable, enabled, and no canvas group above it forbids interaction.
  bool IsInteractable() const;
  SelectionState currentState() const { return state_; }
  bool isPointerInside() const { return hovered_; }
  bool isPointerDown() const { return pointerDown_; }

  // Return or the pad's South button on the focused control.
  virtual void OnSubmit() {}
  // An arrow or D-pad press while focused; true when the control used it (a slider steps).
  virtual bool OnMove(glm::vec2 /*direction*/) { return false; }

  // Once per layout: recolours the target graphic for the current state. ownGraphic is the
  // enabled graphic on the same object, if the caller knows it (saves looking it up).
  void RefreshVisual(bool groupsInteractable, bool focused, Graphic* ownGraphic = nullptr);

 protected:
  virtual void OnVisualRefresh() {}

 private:
  friend class EventSystem;
  Graphic* ResolvedTarget() const;

  bool hovered_ = false;
  bool pointerDown_ = false;
  SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
