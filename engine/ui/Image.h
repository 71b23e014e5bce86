#pragma once
// A picture (or, without a sprite, a plain coloured rectangle). The fill amount shows only part
// of it along one axis, as progress and loading bars need; 1 shows all of it.

#include <memory>

#include "engine/core/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical };
// Horizontal: Left or Right edge stays; Vertical: Bottom or Top edge stays.
enum class FillOrigin { LeftOrBottom, RightOrTop };

class Image : public Graphic {
 public:
  std::shared_ptr<Texture2D> sprite;  // null: plain colour
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::LeftOrBottom;

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1.
  void SetFillAmount(float amount);

  void Emit(const UiEntry& entry, const UiDrawContext& ctx) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
