#pragma once
// A picture (or, without a sprite, a plain coloured rectangle). The fill amount shows only part
// of it along one axis, as progress and loading bars need; 1 shows all of it.

#include <memory>

#include "engine/core/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct NodeState;

enum class FillMethod { Horizontal, Vertical };
// Horizontal: Left or Right edge stays; Vertical: Bottom or Top edge stays.
enum class FillOrigin { LeftOrBottom, RightOrTop };

class Image : public Graphic {
 public:
  std::shared_ptr<Texture2D> sprite;  // null: plain colour
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::LeftOrBottom;
  // Nine-slice: this many sprite pixels at each edge (left, bottom, right, top) keep their size
  // as the image stretches, so rounded corners stay round on any panel. A partial fill then
  // shortens the whole shape instead of cutting it, which keeps a bar's ends round. Zero: the
  // sprite is stretched whole.
  glm::vec4 border{0.0f};
  // Canvas units covered by one border pixel; corners shrink together when the rectangle is
  // smaller than the two borders.
  float borderScale = 1.0f;

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1.
  void SetFillAmount(float amount);

  void Emit(const UiEntry& entry, const UiDrawContext& ctx) const override;

 private:
  void EmitSliced(UiRect r, const UiDrawContext& ctx, const NodeState& s) const;

  float fillAmount_ = 1.0f;
};

}  // namespace engine
