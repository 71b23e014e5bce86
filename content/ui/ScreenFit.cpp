#include "content/ui/ScreenFit.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace content::ui {

float MatchFor(int screenWidth, int screenHeight) {
  // 16:9 is the design frame; anything wider keeps the full height, anything taller the width.
  return static_cast<long long>(screenWidth) * 9 >= static_cast<long long>(screenHeight) * 16 ? 1.0f : 0.0f;
}

void ScreenFit::Awake() { Fit(); }
void ScreenFit::Update() { Fit(); }

void ScreenFit::Fit() {
  if (auto* canvas = GetComponent<engine::Canvas>())
    canvas->matchWidthOrHeight = MatchFor(engine::Display::width(), engine::Display::height());
}

}  // namespace content::ui
