#pragma once
// Lets the player drag an object across the screen with the pointer while keeping all of it on
// screen: the pointer's point at the camera's depth, held inside the screen's edges by the
// object's half size.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class OnDrag : public engine::Behaviour {
 public:
  glm::vec3 screenBounds{0};
  glm::vec3 objectSize{0};

  void Start() override;
  void Update() override;

  bool dragging() const { return dragging_; }

 private:
  bool UnderPointer(glm::vec2 pointer) const;

  bool dragging_ = false;
};

}  // namespace game
