#pragma once
// The loading overlay's life: while it is shown, its bar fills in real time towards the end
// without ever claiming to be done, its spinner turns and its percent text follows the bar.
// Each showing starts again from an empty bar.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::ui {

class LoadingProgress : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> percent;       // optional
  engine::Ref<engine::Transform> spinner;  // optional
  // Seconds in which the bar covers about two thirds of its length.
  float pace = 1.6f;

  void OnEnable() override;
  void Update() override;

  float shownFor() const { return shownFor_; }

 private:
  float shownFor_ = 0.0f;
};

// The bar's fill after `seconds` shown: rises at once, slows down, stays below 0.96.
float LoadingFill(float seconds, float pace);

}  // namespace content::ui
