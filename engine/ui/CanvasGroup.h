#pragma once
// Fades and gates a whole subtree: alphas of nested groups multiply, interactable and
// blocksRaycasts combine with AND. A group with blocksRaycasts off lets clicks fall through to
// whatever is below.

#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasGroup : public UiBehaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  UiRole uiRole() const override { return UiRole::Group; }
};

}  // namespace engine
