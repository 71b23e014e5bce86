/*
 * Emits an image as one quad, or as nine when it has a sprite and a border. Both paths first
 * shrink the rectangle by the fill amount; only the single quad also cuts its texture coordinates
 * to match and honours mirroring.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>

#include "engine/ui/UiDrawContext.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Emit(const UiEntry& entry, const UiDrawContext& ctx) const {
  const NodeState& s = entry.state;
  UiRect r = s.pixelRect();
  if (sprite && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0)) {
    const float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
      const float w = r.width * f;
      // Moved before the width changes, because xMax() depends on it.
      if (fillOrigin == FillOrigin::RightOrTop) r.x = r.xMax() - w;
      r.width = w;
    } else {
      const float h = r.height * f;
      if (fillOrigin == FillOrigin::RightOrTop) r.y = r.yMax() - h;
      r.height = h;
    }
    EmitSliced(r, ctx, s);
    return;
  }
  glm::vec4 uv{0, 0, 1, 1};
  // A mirrored object (negative scale) shows its picture mirrored.
  if (s.scale.x < 0) std::swap(uv.x, uv.z);
  if (s.scale.y < 0) std::swap(uv.y, uv.w);
  const float f = fillAmount_;
  if (f < 1.0f) {
    if (fillMethod == FillMethod::Horizontal) {
      const float w = r.width * f;
      // Signed, so mirrored pictures work too: with u running from 1 to 0 and a fill of 0.25, du
      // is -0.25 and u ends at 0.75.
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
        // The bottom edge stays, so the top v moves down: a fill of 0.25 shows v from 0.75 to 1.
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

void Image::EmitSliced(UiRect r, const UiDrawContext& ctx, const NodeState& s) const {
  if (r.width <= 0 || r.height <= 0) return;
  const float tw = static_cast<float>(std::max(sprite->width(), 1));
  const float th = static_cast<float>(std::max(sprite->height(), 1));
  // Edge sizes in window pixels: left, bottom, right, top.
  const glm::vec2 px = glm::abs(s.scale) * borderScale;
  float l = border.x * px.x, b = border.y * px.y, rt = border.z * px.x, t = border.w * px.y;
  // Borders too wide for the rectangle shrink in proportion: 30 and 10 in a width of 20 become 15
  // and 5, leaving an empty middle column.
  if (const float sx = l + rt; sx > r.width) {
    l *= r.width / sx;
    rt *= r.width / sx;
  }
  if (const float sy = b + t; sy > r.height) {
    b *= r.height / sy;
    t *= r.height / sy;
  }
  const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
  const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
  const float us[4] = {0, border.x / tw, 1 - border.z / tw, 1};
  // v runs from the top row down, window y from the bottom up.
  const float vs[4] = {1, 1 - border.y / th, border.w / th, 0};
  const glm::vec4 drawColor = DrawColor(s.alpha);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Quad2D q;
      q.rect = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // ys rises while vs falls, so the quad's top v comes from j + 1 and its bottom v from j.
      q.uv = {us[i], vs[j + 1], us[i + 1], vs[j]};
      q.color = drawColor;
      q.texture = sprite.get();
      ctx.Add(q, s);
    }
  }
}

}  // namespace engine
