#pragma once
// Lowers the render resolution once per run to `resolutionScale` of the display (on the desktop a
// render scale of the window).

#include "engine/core/Component.h"

namespace game {

class ResolutionScaler : public engine::Behaviour {
 public:
  static ResolutionScaler* instance();

  float resolutionScale = 0.75f;

  void Awake() override;
};

}  // namespace game
