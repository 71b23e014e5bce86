#pragma once
// Shows whatever picture a view is given without stretching it, with rounded corners: the
// picture is cropped to the frame's proportions around its centre ("cover") into a copy of its
// own whose corners are cut round, as store art of any size must fit one card. The copy is made
// once per picture (a view changes picture every few seconds at most).

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Texture2D;
}

namespace content::promo {

class PromoPictureFit : public engine::Behaviour {
 public:
  static constexpr int kMaxSide = 1024;  // larger art is scaled down on the way
  float radius = 0;                      // canvas units

  void LateUpdate() override;

  // The cropped, rounded copy of `source` for a frame of that size (canvas units).
  static std::shared_ptr<engine::Texture2D> Fit(const engine::Texture2D& source, float frameWidth,
                                                float frameHeight, float radius);

 private:
  std::shared_ptr<engine::Texture2D> made_;
};

}  // namespace content::promo
