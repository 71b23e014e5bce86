#pragma once
// Shows whatever picture a view is given without stretching it: the picture is cropped to the
// frame's proportions around its centre ("cover"), as store art of any size must fit one card.

#include "engine/core/Component.h"

namespace engine {
class Texture2D;
}

namespace content::promo {

class PromoPictureFit : public engine::Behaviour {
 public:
  void LateUpdate() override;

 private:
  const engine::Texture2D* fitted_ = nullptr;
  float aspect_ = 0;
};

}  // namespace content::promo
