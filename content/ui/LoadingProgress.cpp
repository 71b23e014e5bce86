/*
 * Moves the loading overlay's bar, percent text and spinner from one clock that restarts at each
 * enable.
 */
#include "content/ui/LoadingProgress.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::ui {

// With pace 1.6, 1.6 seconds give 0.04 + 0.92 * 0.632, about 0.62; a pace of zero or less counts
// as 1.
float LoadingFill(float seconds, float pace) {
  if (seconds <= 0) return 0.04f;
  const float p = pace > 0 ? pace : 1.0f;
  return 0.04f + 0.92f * (1.0f - std::exp(-seconds / p));
}

void LoadingProgress::OnEnable() {
  shownFor_ = 0.0f;
  // Draws at once, so the last showing's fill is not seen again.
  Update();
}

void LoadingProgress::Update() {
  // Real time: the overlay also covers waits made while the game is paused.
  shownFor_ += engine::Time::unscaledDeltaTime();
  const float fill = LoadingFill(shownFor_, pace);
  if (engine::Image* b = bar.get()) b->SetFillAmount(fill);
  if (engine::Text* t = percent.get()) t->text = std::to_string(static_cast<int>(fill * 100.0f)) + "%";
  if (engine::Transform* s = spinner.get())
    s->SetLocalRotation(glm::angleAxis(-shownFor_ * 3.0f, glm::vec3(0, 0, 1)));
}

}  // namespace content::ui
