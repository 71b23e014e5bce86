/*
 * Start caches the image or the material, and Update writes the blended colour to whichever was
 * found.
 */
#include "game/behaviours/LerpColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace game {

void LerpColor::Start() {
  if (isText) {
    image_ = GetComponent<engine::Image>();
  } else if (auto* r = GetComponent<engine::MeshRenderer>()) {
    material_ = r->material();
  }
}

float LerpColor::BlendAt(float t) const {
  // Keeps fmod from dividing by zero.
  if (!(time > 0)) return 0;
  const float wrapped = std::fmod(t, 2 * time);
  // A triangle wave: with `time` 2, t = 3.5 gives 2 - |3.5 - 2| = 0.5, on the way down.
  return std::clamp(time - std::abs(wrapped - time), 0.0f, 1.0f);
}

void LerpColor::Update() {
  const glm::vec4 c = glm::mix(StartColor, EndColor, BlendAt(engine::Time::time()));
  if (engine::Image* image = image_.get()) image->color = c;
  if (material_) material_->SetColor(c);
}

}  // namespace game
