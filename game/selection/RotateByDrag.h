#pragma once
// Turns an object about its own vertical axis while the primary button or a touch drags across
// the screen: the preview models of the selection panels. Dragging left turns it positively.

#include "engine/core/Component.h"

namespace game {

class RotateByDrag : public engine::Behaviour {
 public:
  float rotationSpeed = 50;
  bool isRotating = false;
  float mouseStartX = 0;

  void Update() override;
};

}  // namespace game
