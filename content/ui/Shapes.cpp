/*
 * Draws the menus' white pictures at run time and hands them out as shared textures. Small
 * distance functions for boxes, discs, rings, lines and polygons are combined by Union and Cut
 * into one field per picture, and Rasterise samples that field at each pixel centre and turns it
 * into alpha. The vertical ramps need no field and write their pixels directly. Each sprite getter
 * builds its texture on first request and keeps it in a static, so callers share one object and a
 * change to its pixels would show everywhere. SetRounded and SetRoundedOutline put such a texture
 * on an Image with the matching nine-slice settings.
 */
#include "content/ui/Shapes.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Texture2D.h"
#include "engine/ui/Image.h"

namespace content::ui {
namespace {

// Icons are signed distance fields over [-1, 1]^2 (y up), negative inside, rasterised once with
// a one-pixel soft edge.
using Field = std::function<float(glm::vec2)>;

// Centred on the origin, so callers shift it by subtracting the centre from p. The radius is taken
// out of the half extents and added back at the end, so rounding never makes the box larger; r
// must not exceed the smaller half extent.
float Box(glm::vec2 p, glm::vec2 half, float r = 0.0f) {
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Disc(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
// w is half the band's width: r 0.82 with w 0.1 fills radii 0.72 to 0.92.
float Ring(glm::vec2 p, glm::vec2 c, float r, float w) { return std::abs(glm::length(p - c) - r) - w; }
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float w) {
  const glm::vec2 pa = p - a, ba = b - a;
  // Projects p onto the line and clamps to its ends, which makes the ends round. The two ends must
  // differ, or this divides by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - w;
}
// A convex polygon, corners counter-clockwise.
template <size_t N>
float Polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
  float d = -1e9f;
  for (size_t i = 0; i < N; ++i) {
    const glm::vec2 a = v[i], b = v[(i + 1) % N];
    // Points outward only when the corners run counter-clockwise; the other order would turn the
    // shape inside out. The largest edge distance is negative only where p is behind every edge,
    // which is why the outline must be convex.
    const glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
    d = std::max(d, glm::dot(p - a, n));
  }
  return d;
}
float Union(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside, so the maximum is negative only inside a and outside b.
float Cut(float a, float b) { return std::max(a, -b); }

std::shared_ptr<engine::Texture2D> Rasterise(int size, const Field& field, std::string name) {
  auto tex = std::make_shared<engine::Texture2D>(size, size, std::move(name));
  auto& px = tex->mutablePixels();
  // The field is 2 units wide, so at size 64 one pixel is 0.03125 units.
  const float pixel = 2.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Row 0 is the top of the picture while the field's y points up, hence the flip.
      const glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                        1.0f - (static_cast<float>(y) + 0.5f) * pixel};
      const float d = field(p) / pixel;
      // With d in pixels, alpha falls from 1 at half a pixel inside the edge to 0 at half a pixel
      // outside; a centre exactly on the edge gets 0.5, stored as 128. A field whose values are
      // not close to real distances would give a harder or blurrier edge.
      const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
      uint8_t* o = &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      // Clear pixels are white too, so the shape lives in alpha alone and the tint decides the
      // colour.
      o[0] = o[1] = o[2] = 255;
      o[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  return tex;
}

float GearField(glm::vec2 p) {
  float d = Disc(p, {0, 0}, 0.62f);
  const float angle = std::atan2(p.y, p.x);
  constexpr float kTeeth = 8.0f;
  // Snaps the direction of p to the nearest of eight tooth axes, 45 degrees apart: a point at 50
  // degrees goes to the tooth at 45.
  const float sector = std::round(angle / (6.2831853f / kTeeth)) * (6.2831853f / kTeeth);
  const glm::vec2 axis{std::cos(sector), std::sin(sector)};
  // Turns p into that tooth's own frame, so one box serves all eight. The box starts at radius
  // 0.52, inside the 0.62 disc, and leaves no gap at the root.
  const glm::vec2 local{glm::dot(p, axis), glm::dot(p, glm::vec2(-axis.y, axis.x))};
  d = Union(d, Box(local - glm::vec2(0.72f, 0), {0.2f, 0.15f}, 0.04f));
  return Cut(d, Disc(p, {0, 0}, 0.26f));
}

float StarField(glm::vec2 p) {
  // Five points: the distance to the nearest of ten edges of a star outline, signed by a
  // crossing count.
  std::array<glm::vec2, 10> v{};
  // Corners alternate between the tips (0.92) and the notches (0.4), starting straight up. The
  // shift of 0.06 evens out the height, from 0.86 at the top tip to about -0.80 at the lower two.
  for (int i = 0; i < 10; ++i) {
    const float a = 1.5707963f + static_cast<float>(i) * 0.62831853f;
    const float r = (i % 2 == 0) ? 0.92f : 0.4f;
    v[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a) - 0.06f};
  }
  float d = 1e9f;
  bool inside = false;
  // j trails i by one and starts at 9, so the edge from the last corner to the first is included.
  // d holds squared distances until the return.
  for (size_t i = 0, j = 9; i < 10; j = i++) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Counts the edges crossed by a ray going right from p; an odd count means inside. The height
    // test comes first because it rules out level edges, whose division would be by zero.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float HeartField(glm::vec2 p) {
  const float lobes = Union(Disc(p, {-0.36f, 0.3f}, 0.42f), Disc(p, {0.36f, 0.3f}, 0.42f));
  const float point = Polygon<3>(p, {{{-0.75f, 0.12f}, {0.0f, -0.85f}, {0.75f, 0.12f}}});
  // The box overlaps the place where both lobes and the point meet, keeping the field well below
  // zero along that seam.
  return Union(lobes, Union(point, Box(p - glm::vec2(0, 0.15f), {0.4f, 0.2f})));
}

float IconField(Icon icon, glm::vec2 p) {
  switch (icon) {
    // Scaling p by 1.7 shrinks the star to a tip radius of about 0.54, inside the ring. Dividing
    // the result by 1.7 brings it back to field units, so its edge stays one pixel soft.
    case Icon::Coin: return Union(Ring(p, {0, 0}, 0.82f, 0.1f), StarField(p * 1.7f) / 1.7f);
    case Icon::Cash:
      // Taking abs(p) mirrors the single small disc into all four corners.
      return Cut(Box(p, {0.9f, 0.56f}, 0.1f),
                 Union(Ring(p, {0, 0}, 0.26f, 0.07f), Disc(glm::abs(p), {0.62f, 0.3f}, 0.08f)));
    case Icon::Gear: return GearField(p);
    case Icon::Back:
      return Union(
          Segment(p, {-0.6f, 0}, {0.7f, 0}, 0.13f),
          Union(Segment(p, {-0.6f, 0}, {-0.1f, 0.5f}, 0.13f), Segment(p, {-0.6f, 0}, {-0.1f, -0.5f}, 0.13f)));
    case Icon::Close:
      return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f),
                   Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.14f));
    // Subtracting 0.04 moves each side outward by that much; the corners stay sharp.
    case Icon::Play: return Polygon<3>(p, {{{-0.5f, -0.72f}, {0.75f, 0.0f}, {-0.5f, 0.72f}}}) - 0.04f;
    case Icon::Gift: {
      const float body = Union(Box(p - glm::vec2(0, -0.3f), {0.72f, 0.5f}, 0.06f),
                               Box(p - glm::vec2(0, 0.3f), {0.86f, 0.16f}, 0.05f));
      const float ribbon =
          Union(Box(p - glm::vec2(0, -0.1f), {0.1f, 0.75f}), Box(p - glm::vec2(0, 0.3f), {0.9f, 0.05f}));
      const float bow = Union(Ring(p, {-0.24f, 0.62f}, 0.16f, 0.06f), Ring(p, {0.24f, 0.62f}, 0.16f, 0.06f));
      // The bow joins after the cut, so the ribbon's gap does not run through it.
      return Union(Cut(body, ribbon), bow);
    }
    case Icon::Video:
      return Union(Box(p - glm::vec2(-0.18f, 0), {0.58f, 0.46f}, 0.12f),
                   Polygon<3>(p, {{{0.45f, 0.0f}, {0.9f, -0.42f}, {0.9f, 0.42f}}}));
    case Icon::Lock:
      return Union(Box(p - glm::vec2(0, -0.3f), {0.6f, 0.46f}, 0.1f),
                   Cut(Ring(p, {0, 0.22f}, 0.38f, 0.1f), Box(p - glm::vec2(0, -0.2f), {1.0f, 0.4f})));
    case Icon::Check:
      return Union(Segment(p, {-0.62f, 0.02f}, {-0.18f, -0.48f}, 0.14f),
                   Segment(p, {-0.18f, -0.48f}, {0.68f, 0.5f}, 0.14f));
    case Icon::Star: return StarField(p);
    case Icon::SoundOn:
    case Icon::SoundOff: {
      const float speaker =
          Union(Box(p - glm::vec2(-0.55f, 0), {0.18f, 0.24f}),
                Polygon<4>(p, {{{-0.45f, -0.24f}, {0.0f, -0.62f}, {0.0f, 0.62f}, {-0.45f, 0.24f}}}));
      // The muted icon shares the speaker but leaves here with a cross in place of the waves.
      if (icon == Icon::SoundOff)
        return Union(speaker, Union(Segment(p, {0.3f, -0.3f}, {0.85f, 0.3f}, 0.1f),
                                    Segment(p, {0.3f, 0.3f}, {0.85f, -0.3f}, 0.1f)));
      // Two arcs on the speaker's open side only.
      const float waves = std::max(Union(Ring(p, {0, 0}, 0.42f, 0.07f), Ring(p, {0, 0}, 0.72f, 0.07f)),
                                   std::abs(p.y) - p.x * 1.1f);
      return Union(speaker, waves);
    }
    case Icon::Exit: {
      const float door = Cut(Box(p - glm::vec2(-0.3f, 0), {0.42f, 0.8f}, 0.06f),
                             Box(p - glm::vec2(-0.3f, 0), {0.28f, 0.66f}));
      const float arrow = Union(
          Segment(p, {-0.2f, 0}, {0.75f, 0}, 0.11f),
          Union(Segment(p, {0.75f, 0}, {0.45f, 0.3f}, 0.11f), Segment(p, {0.75f, 0}, {0.45f, -0.3f}, 0.11f)));
      return Union(door, arrow);
    }
    case Icon::Cart:
      return Union(Union(Polygon<4>(p, {{{-0.6f, -0.2f}, {0.6f, -0.2f}, {0.8f, 0.45f}, {-0.75f, 0.45f}}}),
                         Segment(p, {-0.9f, 0.7f}, {-0.7f, 0.45f}, 0.08f)),
                   Union(Disc(p, {-0.4f, -0.55f}, 0.15f), Disc(p, {0.42f, -0.55f}, 0.15f)));
    case Icon::Heart: return HeartField(p);
    case Icon::Gun:
      return Union(Union(Box(p - glm::vec2(0.05f, 0.25f), {0.8f, 0.18f}, 0.05f),
                         Box(p - glm::vec2(-0.45f, -0.2f), {0.18f, 0.42f}, 0.06f)),
                   Ring(p, {-0.12f, -0.05f}, 0.16f, 0.05f));
    case Icon::Car:
      // The arches are cut at radius 0.24 and the wheels added at 0.16, leaving a clear gap of
      // 0.08 around each wheel.
      return Union(Cut(Union(Box(p - glm::vec2(0, -0.08f), {0.9f, 0.26f}, 0.12f),
                             Polygon<4>(p, {{{-0.5f, 0.1f}, {0.55f, 0.1f}, {0.3f, 0.5f}, {-0.3f, 0.5f}}})),
                       Union(Disc(p, {-0.5f, -0.38f}, 0.24f), Disc(p, {0.5f, -0.38f}, 0.24f))),
                   Union(Disc(p, {-0.5f, -0.38f}, 0.16f), Disc(p, {0.5f, -0.38f}, 0.16f)));
    case Icon::Shirt: {
      const float body = Box(p - glm::vec2(0, -0.15f), {0.45f, 0.65f}, 0.06f);
      const float left = Polygon<4>(p, {{{-0.45f, 0.5f}, {-0.95f, 0.15f}, {-0.7f, -0.15f}, {-0.45f, 0.05f}}});
      const float right = Polygon<4>(p, {{{0.45f, 0.05f}, {0.7f, -0.15f}, {0.95f, 0.15f}, {0.45f, 0.5f}}});
      return Cut(Union(body, Union(left, right)), Disc(p, {0, 0.62f}, 0.2f));
    }
    case Icon::Globe: {
      // Doubling x squeezes the ring into an ellipse 0.39 wide each side. Halving the result makes
      // up for the stretch along x, and the maximum with the disc trims what would stick out at
      // the poles.
      const float meridian =
          std::max(Ring(p * glm::vec2(2.0f, 1.0f), {0, 0}, 0.78f, 0.12f) * 0.5f, glm::length(p) - 0.78f);
      const float lines = Union(Box(p, {0.8f, 0.05f}), Box(p, {0.05f, 0.8f}));
      return Union(Ring(p, {0, 0}, 0.78f, 0.08f), Union(std::max(lines, glm::length(p) - 0.78f), meridian));
    }
    case Icon::Shield:
      return Cut(Union(Box(p - glm::vec2(0, 0.25f), {0.7f, 0.5f}, 0.08f),
                       Polygon<3>(p, {{{-0.7f, -0.1f}, {0.0f, -0.9f}, {0.7f, -0.1f}}})),
                 Union(Segment(p, {-0.3f, 0.0f}, {-0.05f, -0.25f}, 0.09f),
                       Segment(p, {-0.05f, -0.25f}, {0.35f, 0.3f}, 0.09f)));
    case Icon::Trophy:
      return Union(Union(Cut(Disc(p, {0, 0.3f}, 0.55f), Box(p - glm::vec2(0, 0.95f), {1.0f, 0.4f})),
                         Union(Ring(p, {-0.55f, 0.35f}, 0.2f, 0.06f), Ring(p, {0.55f, 0.35f}, 0.2f, 0.06f))),
                   Union(Box(p - glm::vec2(0, -0.35f), {0.1f, 0.25f}),
                         Box(p - glm::vec2(0, -0.72f), {0.42f, 0.12f}, 0.04f)));
    case Icon::Plus: return Union(Box(p, {0.7f, 0.14f}, 0.06f), Box(p, {0.14f, 0.7f}, 0.06f));
    case Icon::Pistol:
      return Union(
          Union(Box(p - glm::vec2(0.1f, 0.28f), {0.62f, 0.16f}, 0.05f),
                Polygon<4>(p, {{{-0.66f, -0.62f}, {-0.3f, -0.62f}, {-0.14f, 0.16f}, {-0.5f, 0.16f}}})),
          Ring(p, {0.02f, 0.02f}, 0.14f, 0.05f));
    case Icon::Rifle:
      return Union(
          Union(Union(Box(p - glm::vec2(0.15f, 0.14f), {0.62f, 0.11f}, 0.03f),
                      Box(p - glm::vec2(0.86f, 0.17f), {0.12f, 0.04f})),
                Polygon<4>(p, {{{-0.95f, -0.22f}, {-0.45f, 0.04f}, {-0.45f, 0.25f}, {-0.95f, 0.1f}}})),
          Union(Polygon<4>(p, {{{0.1f, -0.46f}, {0.28f, -0.46f}, {0.2f, 0.04f}, {0.02f, 0.04f}}}),
                Box(p - glm::vec2(-0.28f, -0.12f), {0.08f, 0.16f}, 0.03f)));
    case Icon::Sniper:
      return Union(
          Union(Union(Box(p - glm::vec2(0.2f, 0.0f), {0.75f, 0.07f}, 0.02f),
                      Box(p - glm::vec2(-0.05f, 0.24f), {0.32f, 0.09f}, 0.06f)),
                Polygon<4>(p, {{{-0.98f, -0.28f}, {-0.5f, -0.06f}, {-0.5f, 0.08f}, {-0.98f, 0.0f}}})),
          Union(Segment(p, {0.55f, -0.05f}, {0.72f, -0.5f}, 0.03f),
                Segment(p, {0.55f, -0.05f}, {0.38f, -0.5f}, 0.03f)));
    case Icon::Rocket:
      return Union(Union(Box(p - glm::vec2(-0.1f, 0.1f), {0.72f, 0.14f}, 0.05f),
                         Polygon<3>(p, {{{0.62f, 0.34f}, {0.62f, -0.14f}, {0.98f, 0.1f}}})),
                   Union(Box(p - glm::vec2(-0.2f, -0.2f), {0.07f, 0.18f}, 0.03f),
                         Box(p - glm::vec2(0.12f, -0.18f), {0.06f, 0.14f}, 0.03f)));
    case Icon::Blade:
      return Union(Union(Polygon<4>(p, {{{-0.28f, 0.06f}, {0.8f, 0.22f}, {0.95f, 0.36f}, {-0.28f, 0.3f}}}),
                         Box(p - glm::vec2(-0.34f, 0.18f), {0.06f, 0.28f}, 0.03f)),
                   Box(p - glm::vec2(-0.62f, 0.18f), {0.26f, 0.09f}, 0.05f));
    case Icon::Bike:
      return Union(Union(Ring(p, {-0.55f, -0.3f}, 0.3f, 0.09f), Ring(p, {0.55f, -0.3f}, 0.3f, 0.09f)),
                   Union(Union(Segment(p, {-0.55f, -0.3f}, {-0.1f, 0.12f}, 0.09f),
                               Segment(p, {-0.1f, 0.12f}, {0.42f, 0.12f}, 0.11f)),
                         Union(Segment(p, {0.55f, -0.3f}, {0.32f, 0.42f}, 0.08f),
                               Segment(p, {0.22f, 0.46f}, {0.5f, 0.46f}, 0.07f))));
    case Icon::Fist:
      return Union(Union(Box(p - glm::vec2(0.0f, 0.12f), {0.55f, 0.4f}, 0.2f),
                         Box(p - glm::vec2(-0.05f, -0.5f), {0.36f, 0.26f}, 0.08f)),
                   Box(p - glm::vec2(-0.58f, -0.05f), {0.16f, 0.3f}, 0.14f));
  }
  // Reached only by a value without a case. A constant 1 is outside everywhere, so the picture
  // would be fully clear.
  return 1.0f;
}

}  // namespace

std::shared_ptr<engine::Texture2D> RoundedSprite() {
  static const auto tex = Rasterise(
      kRoundedSize,
      [](glm::vec2 p) {
        // The 24-pixel radius becomes 2 * 24 / 64 = 0.75 field units. The box reaches the
        // texture's border, where pixel centres lie half a pixel inside, so the straight sides are
        // fully opaque.
        return Box(p, {1.0f, 1.0f}, 2.0f * kRoundedRadius / kRoundedSize);
      },
      "ui.rounded");
  return tex;
}

std::shared_ptr<engine::Texture2D> RoundedOutlineSprite() {
  static const auto tex = Rasterise(
      kRoundedSize,
      [](glm::vec2 p) {
        const float outer = Box(p, {1.0f, 1.0f}, 2.0f * kRoundedRadius / kRoundedSize);
        // Shifting by 1.5 pixels before abs centres the band there, so the 3-pixel line lies
        // wholly inside the filled shape's edge.
        return std::abs(outer + 1.5f * 2.0f / kRoundedSize) - 1.5f * 2.0f / kRoundedSize;
      },
      "ui.rounded.outline");
  return tex;
}

std::shared_ptr<engine::Texture2D> DiscSprite() {
  // Stopping at 0.985 leaves about one pixel of the 128 for the soft edge.
  static const auto tex = Rasterise(
      128, [](glm::vec2 p) { return glm::length(p) - 0.985f; }, "ui.disc");
  return tex;
}

namespace {
// One pixel wide, to be stretched sideways. `alpha` chooses whether the ramp goes into opacity
// over white or into brightness at full opacity; top and bottom must lie in 0..1 to fit a byte.
std::shared_ptr<engine::Texture2D> VerticalRamp(std::string name, float top, float bottom, bool alpha) {
  constexpr int kHeight = 64;
  auto tex = std::make_shared<engine::Texture2D>(1, kHeight, std::move(name));
  auto& px = tex->mutablePixels();
  for (int y = 0; y < kHeight; ++y) {
    // Dividing by 63 rather than 64 makes the last row land exactly on `bottom`.
    const float t = static_cast<float>(y) / static_cast<float>(kHeight - 1);
    const auto v = static_cast<uint8_t>(std::lround(255.0f * (top + (bottom - top) * t)));
    uint8_t* o = &px[static_cast<size_t>(y) * 4];
    o[0] = o[1] = o[2] = alpha ? uint8_t{255} : v;
    o[3] = alpha ? v : uint8_t{255};
  }
  return tex;
}
}  // namespace

std::shared_ptr<engine::Texture2D> SheenSprite() {
  // Alpha runs from 56 of 255 in the top row to 0 in the bottom one.
  static const auto tex = VerticalRamp("ui.sheen", 0.22f, 0.0f, true);
  return tex;
}

std::shared_ptr<engine::Texture2D> GradientSprite() {
  static const auto tex = VerticalRamp("ui.gradient", 1.0f, 0.45f, false);
  return tex;
}

std::shared_ptr<engine::Texture2D> IconSprite(Icon icon) {
  // Indexed by the enum's value and sized from Icon::Bike, so Bike must stay the last entry or
  // kIconCount must change with it.
  static std::array<std::shared_ptr<engine::Texture2D>, kIconCount> cache;
  auto& slot = cache[static_cast<size_t>(icon)];
  if (!slot) {
    slot = Rasterise(
        96, [icon](glm::vec2 p) { return IconField(icon, p); },
        "ui.icon." + std::to_string(static_cast<int>(icon)));
  }
  return slot;
}

void SetRounded(engine::Image& image, float radius) {
  image.sprite = RoundedSprite();
  image.border = glm::vec4(static_cast<float>(kRoundedRadius));
  // Corner pixels to canvas units: a radius of 12 gives 0.5, and a card's default 28 gives about
  // 1.17.
  image.borderScale = radius / static_cast<float>(kRoundedRadius);
}

// Uses the same border and scale as SetRounded, so equal radii give corners that line up.
void SetRoundedOutline(engine::Image& image, float radius) {
  image.sprite = RoundedOutlineSprite();
  image.border = glm::vec4(static_cast<float>(kRoundedRadius));
  image.borderScale = radius / static_cast<float>(kRoundedRadius);
}

}  // namespace content::ui
