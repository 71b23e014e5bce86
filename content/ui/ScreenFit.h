#pragma once
// Keeps a panel's 1280x720 design frame whole on every screen shape: the canvas matches the
// screen's height on screens wider than the frame and its width on narrower (tall) ones, so
// nothing is cut off and type keeps its proportions.

#include "engine/core/Component.h"

namespace content::ui {

class ScreenFit : public engine::Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  void Fit();
};

// 1 (match height) when the screen is at least as wide as 16:9, else 0 (match width).
float MatchFor(int screenWidth, int screenHeight);

}  // namespace content::ui
