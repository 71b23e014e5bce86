/*
 * Builds a HUD canvas of shaded rectangles under one parent rect, and LateUpdate switches that
 * rect on or off to match the shooter's aim. The component sits on the canvas root rather than on
 * the rect it hides, so hiding the marks does not switch off the object that must show them again.
 */
#include "kit/character/Crosshair.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "kit/character/ShooterInput.h"

namespace kit {

namespace {
constexpr glm::vec4 kMark{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};

// The shade is 2 units larger in both directions, so a 2 by 9 bar gets a 4 by 11 shade, 1 unit
// showing on each side.
void Mark(engine::Transform* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
  // A dark edge keeps the white mark readable against a bright sky.
  engine::MakeImage(std::string(name) + "Shade", parent, centre, size + glm::vec2(2), kShade)->raycastTarget =
      false;
  engine::MakeImage(name, parent, centre, size, kMark)->raycastTarget = false;
}
}  // namespace

Crosshair* Crosshair::Build(ShooterInput& aimer) {
  engine::Canvas* canvas = engine::MakeCanvas("Crosshair", engine::CanvasOrder::Hud);
  engine::GameObject& root = canvas->gameObject();
  engine::RectTransform* marks = engine::MakeRect("CrosshairMarks", &root.transform(), {0, 0}, {40, 40});
  engine::Transform* m = &marks->transform();
  Mark(m, "Dot", {0, 0}, {3, 3});
  Mark(m, "Top", {0, 10}, {2, 9});
  Mark(m, "Bottom", {0, -10}, {2, 9});
  Mark(m, "Left", {-10, 0}, {9, 2});
  Mark(m, "Right", {10, 0}, {9, 2});
  auto* crosshair = root.AddComponent<Crosshair>();
  crosshair->shooter = &aimer;
  crosshair->marks_ = &marks->gameObject();
  marks->gameObject().SetActive(false);
  return crosshair;
}

bool Crosshair::shown() const { return marks_ && marks_->activeSelf(); }

void Crosshair::LateUpdate() {
  ShooterInput* aimer = shooter.get();
  // A shooter that is gone or switched off counts as not aiming.
  const bool show = aimer && aimer->isActiveAndEnabled() && aimer->aiming();
  if (engine::GameObject* marks = marks_.get(); marks && marks->activeSelf() != show) marks->SetActive(show);
}

}  // namespace kit
