#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>

#include "engine/ui/UiDrawContext.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Emit(const UiEntry& entry, const UiDrawContext& ctx) const {
  const NodeState& s = entry.state;
  UiRect r = s.pixelRect();
  glm::vec4 uv{0, 0, 1, 1};
  // A mirrored object (negative scale) shows its picture mirrored.
  if (s.scale.x < 0) std::swap(uv.x, uv.z);
  if (s.scale.y < 0) std::swap(uv.y, uv.w);
  const float f = fillAmount_;
  if (f < 1.0f) {
    if (fillMethod == FillMethod::Horizontal) {
      const float w = r.width * f;
      const float du = (uv.z - uv.x) * f;
      if (fillOrigin == FillOrigin::LeftOrBottom) {
        uv.z = uv.x + du;
      } else {
        r.x = r.xMax() - w;
        uv.x = uv.z - du;
      }
      r.width = w;
    } else {
      // v runs from the top row (v0) to the bottom row (v1).
      const float h = r.height * f;
      const float dv = (uv.w - uv.y) * f;
      if (fillOrigin == FillOrigin::LeftOrBottom) {
        uv.y = uv.w - dv;
      } else {
        r.y = r.yMax() - h;
        uv.w = uv.y + dv;
      }
      r.height = h;
    }
  }
  Quad2D q;
  q.rect = r.vec4();
  q.uv = uv;
  q.color = DrawColor(s.alpha);
  q.texture = sprite.get();
  ctx.Add(q, s);
}

}  // namespace engine
