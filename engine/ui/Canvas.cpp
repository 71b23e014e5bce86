#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Display.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->Register(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->Unregister(this);
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blend in log space, so a screen twice as wide and half as high keeps scale 1 at match 0.5.
  const float w = std::log2(static_cast<float>(Display::width()) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(Display::height()) / referenceResolution.y);
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
  return glm::vec2(static_cast<float>(Display::width()), static_cast<float>(Display::height())) /
         scaleFactor();
}

}  // namespace engine
