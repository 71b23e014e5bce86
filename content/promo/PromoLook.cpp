/*
 * Computes textures pixel by pixel and assembles cards, buttons, labels and picture frames from
 * the engine's UI factory calls. RoundedRect and GameIcon share one signed-distance function for
 * their corners, the first with a variable feather, the second with a one-pixel edge. The widget
 * builders lean on each other: a close button is a pill button with equal sides, and buttons and
 * badges get their text from MakeLabel. Decorative parts are taken out of raycasts, so that
 * presses reach the button they belong to.
 */
#include "content/promo/PromoLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/promo/PromoPictureFit.h"
#include "content/ui/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace content::promo {
namespace {

// Bounds the memory of one RoundedRect texture: 2048 x 2048 pixels at four bytes each are 16 MiB.
constexpr int kMaxSide = 2048;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Signed distance from a pixel centre to the rounded rectangle's edge (negative inside).
float RoundedDistance(float px, float py, float halfW, float halfH, float radius) {
  // Taking absolute values folds the four corners into one. With half sides of 10 and radius 4,
  // the point (10, 0) has qx = 4 and qy = -6, so the result is 4 + 0 - 4 = 0, on the edge; the
  // centre gives 0 - 6 - 4 = -10.
  const float qx = std::fabs(px) - (halfW - radius);
  const float qy = std::fabs(py) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// x and y must lie inside the texture. Rows follow each other with four bytes per pixel, so in a
// texture 4 wide the pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
void SetPixel(engine::Texture2D& t, int x, int y, glm::vec4 c) {
  std::vector<uint8_t>& px = t.mutablePixels();
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)) * 4;
  px[i] = Byte(c.r);
  px[i + 1] = Byte(c.g);
  px[i + 2] = Byte(c.b);
  px[i + 3] = Byte(c.a);
}

}  // namespace

std::shared_ptr<engine::Texture2D> RoundedRect(int w, int h, float radius, float feather, float shade) {
  // At least 2 pixels a side, because the shading below divides by h - 1.
  w = std::clamp(w, 2, kMaxSide);
  h = std::clamp(h, 2, kMaxSide);
  auto t = std::make_shared<engine::Texture2D>(w, h, "PromoRoundedRect");
  // The shape is inset by the feather so that the falloff ends inside the texture: alpha reaches 0
  // at half a feather beyond the edge. The feather must be above 0, as it is a divisor, and below
  // half the shorter side, or no valid range is left for the radius.
  const float halfW = static_cast<float>(w) * 0.5f - feather;
  const float halfH = static_cast<float>(h) * 0.5f - feather;
  const float r = std::clamp(radius, 0.0f, std::min(halfW, halfH));
  std::vector<uint8_t>& px = t->mutablePixels();
  for (int y = 0; y < h; ++y) {
    const float lum = 1.0f - shade * static_cast<float>(y) / static_cast<float>(h - 1);
    for (int x = 0; x < w; ++x) {
      const float d =
          RoundedDistance(static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f,
                          static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f, halfW, halfH, r);
      // Smooth over the feather: one pixel of antialiasing, or a soft shadow's falloff.
      float a = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
      // Smoothstep flattens both ends of a wide falloff: 0.25 becomes about 0.16, while 0.5 stays
      // 0.5.
      if (feather > 1.0f) a = a * a * (3.0f - 2.0f * a);
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      px[i] = px[i + 1] = px[i + 2] = Byte(lum);
      px[i + 3] = Byte(a);
    }
  }
  return t;
}

std::shared_ptr<engine::Texture2D> VerticalGradient(glm::vec4 top, glm::vec4 bottom) {
  constexpr int kH = 256;
  auto t = std::make_shared<engine::Texture2D>(4, kH, "PromoGradient");
  for (int y = 0; y < kH; ++y) {
    // Dividing by 255 gives row 0 exactly `top` and row 255 exactly `bottom`. The four columns are
    // alike, since only the height carries the gradient.
    const glm::vec4 c = glm::mix(top, bottom, static_cast<float>(y) / (kH - 1));
    for (int x = 0; x < 4; ++x) SetPixel(*t, x, y, c);
  }
  return t;
}

// Each pixel is painted in layers, later ones replacing earlier ones: sky, sun, tower, windows,
// and last the alpha that cuts the rounded corners.
std::shared_ptr<engine::Texture2D> GameIcon(int size) {
  size = std::clamp(size, 16, 1024);
  auto t = std::make_shared<engine::Texture2D>(size, size, "GameIcon");
  const float s = static_cast<float>(size);
  // Building tops as fractions of the icon's height, left to right.
  constexpr std::array<float, 9> kTops{0.55f, 0.38f, 0.62f, 0.26f, 0.47f, 0.33f, 0.58f, 0.42f, 0.64f};
  const glm::vec4 sky0{0.99f, 0.55f, 0.20f, 1}, sky1{0.86f, 0.20f, 0.38f, 1}, sky2{0.26f, 0.12f, 0.42f, 1};
  const glm::vec4 building{0.10f, 0.08f, 0.18f, 1}, window{1.0f, 0.86f, 0.45f, 1};
  for (int y = 0; y < size; ++y) {
    const float v = static_cast<float>(y) / s;  // 0 at the top
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / s;
      glm::vec4 c = v < 0.5f ? glm::mix(sky2, sky1, v * 2.0f) : glm::mix(sky1, sky0, (v - 0.5f) * 2.0f);
      // The sun sits low behind the towers.
      const float sun = std::hypot(u - 0.5f, v - 0.62f);
      // The blend reaches full strength 0.04 inside the rim, so the disc is solid up to 0.16 from
      // its centre and soft from there to 0.2.
      if (sun < 0.2f)
        c = glm::mix(c, glm::vec4{1.0f, 0.9f, 0.55f, 1}, std::clamp((0.2f - sun) * 25.0f, 0.0f, 1.0f));
      // The cast drops the fraction: u = 0.5 gives 4.5, so column 4, whose roof is at 0.47 + 0.1 =
      // 0.57. The min keeps the index at 8 or below.
      const auto col = static_cast<std::size_t>(std::min(u * kTops.size(), kTops.size() - 1.0f));
      const float top = kTops[col] + 0.1f;
      if (v > top) {
        c = building;
        // Position inside the tower and inside its window row, both from 0 to 1; the two tests
        // below place two windows side by side. Their modulo terms leave some dark in a repeatable
        // pattern, which shifts with the icon size because y counts pixels.
        const float cu = std::fmod(u * kTops.size(), 1.0f), cv = std::fmod((v - top) * 14.0f, 1.0f);
        if (cu > 0.25f && cu < 0.45f && cv > 0.3f && cv < 0.7f && v < 0.9f && ((col + y / 7) % 3 != 0))
          c = window;
        if (cu > 0.55f && cu < 0.75f && cv > 0.3f && cv < 0.7f && v < 0.9f && ((col * 7 + y / 9) % 4 != 0))
          c = window;
      }
      // Inset by one pixel, so the smoothed edge fits inside the texture.
      const float d =
          RoundedDistance(static_cast<float>(x) + 0.5f - s * 0.5f, static_cast<float>(y) + 0.5f - s * 0.5f,
                          s * 0.5f - 1.0f, s * 0.5f - 1.0f, s * 0.2f);
      c.a = std::clamp(0.5f - d, 0.0f, 1.0f);
      SetPixel(*t, x, y, c);
    }
  }
  return t;
}

engine::RectTransform* MakeCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                glm::vec2 size, float radius, glm::vec4 color) {
  engine::RectTransform* card = engine::MakeRect(name, parent, centre, size);
  // One small soft shape, nine-sliced to any card: the blur keeps its width on every size.
  constexpr float kSpread = 18.0f;
  constexpr int kShadowSide = 128;
  engine::Image* shadow = engine::MakeImage("Shadow", &card->transform(), {0, -6},
                                            size + glm::vec2(2 * kSpread), {0, 0, 0, 0.55f});
  shadow->sprite = RoundedRect(kShadowSide, kShadowSide, radius + kSpread * 0.5f, kSpread);
  // The border covers the corner and its blur, and is capped at 63 so that two opposite borders
  // leave 2 of the 128 pixels to stretch. A radius of 28 would ask for 64 and gets 63.
  shadow->border = glm::vec4(std::min(radius + 2 * kSpread, kShadowSide * 0.5f - 1));
  shadow->raycastTarget = false;
  engine::Image* face = card->gameObject().AddComponent<engine::Image>();
  ui::SetRounded(*face, radius);
  face->color = color;
  return card;
}

engine::Button* MakePillButton(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                               glm::vec2 size, const std::string& label, glm::vec4 color, int fontSize) {
  engine::Button* b = engine::MakeButton(name, parent, centre, size);
  auto* img = b->gameObject().GetComponent<engine::Image>();
  // Half the height as radius makes the ends semicircles, and a button with equal sides a circle.
  // The image is expected to come with MakeButton.
  ui::SetRounded(*img, size.y * 0.5f);
  img->color = color;
  MakeLabel("Text", &b->transform(), label, fontSize, {0, 0}, size, palette::kTitle, true,
            engine::TextAnchor::MiddleCenter)
      ->raycastTarget = false;
  return b;
}

engine::Button* MakeCloseButton(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                float size) {
  engine::Button* b = MakePillButton(name, parent, centre, {size, size}, "X", {0.0f, 0.0f, 0.0f, 0.6f},
                                     static_cast<int>(size * 0.45f));
  return b;
}

void MakeAdBadge(engine::Transform* parent, glm::vec2 centre) {
  engine::Image* badge = engine::MakeImage("AdBadge", parent, centre, {40, 22}, palette::kBadge);
  ui::SetRounded(*badge, 6);
  badge->raycastTarget = false;
  MakeLabel("Text", &badge->transform(), "AD", 14, {0, 0}, {40, 22}, palette::kDark, true,
            engine::TextAnchor::MiddleCenter)
      ->raycastTarget = false;
}

engine::RawImage* MakeRoundedPicture(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                     glm::vec2 size, float radius) {
  engine::RectTransform* rt = engine::MakeRect(name, parent, centre, size);
  auto* picture = rt->gameObject().AddComponent<engine::RawImage>();
  picture->raycastTarget = false;
  // PromoPictureFit on the same object raises the alpha once a texture is set. A caller that wants
  // the picture pressable has to turn its raycasts back on.
  picture->color = {1, 1, 1, 0};  // nothing until a picture arrives
  rt->gameObject().AddComponent<PromoPictureFit>()->radius = radius;
  return picture;
}

engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                        int fontSize, glm::vec2 centre, glm::vec2 size, glm::vec4 color, bool bold,
                        engine::TextAnchor alignment) {
  engine::Text* t = engine::MakeText(name, parent, text, fontSize, centre, size);
  t->color = color;
  t->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
  t->alignment = alignment;
  t->raycastTarget = false;
  return t;
}

}  // namespace content::promo
