/*
 * Checks the frame's RawImage on each late update and replaces a newly given texture with a
 * cropped, rounded copy. Fit does the pixel work without touching any component. LateUpdate
 * remembers the copy it made, which is how it tells its own output from a new picture, so a view
 * only has to set the texture.
 */
#include "content/promo/PromoPictureFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace content::promo {

std::shared_ptr<engine::Texture2D> PromoPictureFit::Fit(const engine::Texture2D& source, float frameWidth,
                                                        float frameHeight, float radius) {
  const int sw = source.width(), sh = source.height();
  // An empty picture or frame, or a buffer with fewer than four bytes per pixel, gives null, so
  // the loops never read past the source.
  if (sw <= 0 || sh <= 0 || frameWidth <= 0 || frameHeight <= 0 ||
      source.pixels().size() < static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4)
    return nullptr;
  // The largest part of the picture with the frame's proportions, around its centre.
  const float aspect = frameWidth / frameHeight;
  float cw = static_cast<float>(sw), ch = static_cast<float>(sh);
  // A 1000 x 500 picture in a 280 x 120 frame has the ratio 2 against 2.33, so the height is cut
  // to about 429 and y0 becomes about 36.
  if (cw / ch > aspect) {
    cw = ch * aspect;
  } else {
    ch = cw / aspect;
  }
  const float x0 = (static_cast<float>(sw) - cw) * 0.5f, y0 = (static_cast<float>(sh) - ch) * 0.5f;
  // Never above 1, so small art keeps its size.
  const float scale = std::min(1.0f, static_cast<float>(kMaxSide) / std::max(cw, ch));
  const int w = std::max(1, static_cast<int>(cw * scale)), h = std::max(1, static_cast<int>(ch * scale));
  auto out = std::make_shared<engine::Texture2D>(w, h, source.name());
  std::vector<uint8_t>& px = out->mutablePixels();
  const std::vector<uint8_t>& in = source.pixels();
  // Converts the radius from canvas units to pixels of the copy: 14 in a frame 280 wide becomes 50
  // in a copy 1000 wide.
  const float r = std::clamp(radius * static_cast<float>(w) / frameWidth, 0.0f,
                             static_cast<float>(std::min(w, h)) * 0.5f);
  for (int y = 0; y < h; ++y) {
    // Samples the nearest source row from the pixel's centre; the min catches rounding at the last
    // row.
    const int sy = std::min(sh - 1, static_cast<int>(y0 + (static_cast<float>(y) + 0.5f) / scale));
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(sw - 1, static_cast<int>(x0 + (static_cast<float>(x) + 0.5f) / scale));
      const std::size_t from =
          (static_cast<std::size_t>(sy) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(sx)) * 4;
      const std::size_t to =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(from), 4,
                  px.begin() + static_cast<std::ptrdiff_t>(to));
      // Distance outside the rounded corner's arc; one pixel of smoothing.
      const float dx = std::max(0.0f, std::max(r - (static_cast<float>(x) + 0.5f),
                                               (static_cast<float>(x) + 0.5f) - (static_cast<float>(w) - r)));
      const float dy = std::max(0.0f, std::max(r - (static_cast<float>(y) + 0.5f),
                                               (static_cast<float>(y) + 0.5f) - (static_cast<float>(h) - r)));
      if (dx > 0 && dy > 0) {
        const float cover = std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
        // Multiplying keeps transparency the art already had.
        px[to + 3] = static_cast<uint8_t>(static_cast<float>(px[to + 3]) * cover);
      }
    }
  }
  return out;
}

void PromoPictureFit::LateUpdate() {
  auto* image = gameObject().GetComponent<engine::RawImage>();
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!image || !rt) return;
  // No picture (a cached file that went missing): an empty frame, not a white box.
  image->color.a = image->texture ? 1.0f : 0.0f;
  // Without the comparison with made_, the copy would be cropped and copied again on every pass.
  if (!image->texture || image->texture == made_) return;
  const engine::UiRect frame = rt->rect();
  made_ = Fit(*image->texture, frame.width, frame.height, radius);
  image->texture = made_;
  image->uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
}

}  // namespace content::promo
