#pragma once
// A marker for scene layout: an editor would draw a sphere of `radius` here. Nothing shows in play.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class Gizmo : public engine::Behaviour {
 public:
  glm::vec4 color{1, 0, 0, 1};
  float radius = 0.6f;
  bool isWireMesh = false;
};

}  // namespace game
