/*
 * Paints the city's surface pictures texel by texel, with no image files and no random state. Each
 * painter fills a Canvas from back to front, later rectangles covering earlier ones, and gives up
 * the finished texture through Done. Variation comes from Hash and ValueNoise, with different seed
 * numbers keeping the patterns apart. The facade and shopfront painters have night partners that
 * paint glow on black; each pair repeats the same window geometry, so a change to one must be made
 * in the other or the light will miss the glass.
 */
#include "content/city/CityTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::city {
namespace {

constexpr glm::vec3 kSnow{0.93f, 0.95f, 0.98f};

// Indexed by facade number, with fields in FacadeLook's order. Window sizes are fractions of a
// 32-texel bay and storey, cut down to whole texels: Office gives 0.88 * 32 = 28 wide and 0.78 *
// 32 = 24 high. At 28 wide its sill, two texels longer at either end, fills the bay exactly.
constexpr std::array<FacadeLook, 6> kFacades = {{
    {{0.94f, 0.86f, 0.70f}, {0.32f, 0.52f, 0.62f}, {0.98f, 0.97f, 0.93f}, 0.50f, 0.55f, false, "Plaster"},
    {{0.70f, 0.32f, 0.24f}, {0.28f, 0.42f, 0.52f}, {0.95f, 0.93f, 0.88f}, 0.42f, 0.58f, true, "Brick"},
    {{0.62f, 0.68f, 0.74f}, {0.30f, 0.55f, 0.75f}, {0.85f, 0.88f, 0.90f}, 0.88f, 0.78f, false, "Office"},
    {{0.80f, 0.79f, 0.76f}, {0.25f, 0.36f, 0.45f}, {0.55f, 0.56f, 0.58f}, 0.62f, 0.48f, false, "Concrete"},
    {{0.44f, 0.72f, 0.70f}, {0.26f, 0.40f, 0.50f}, {0.97f, 0.97f, 0.95f}, 0.46f, 0.56f, false, "Teal"},
    {{0.95f, 0.66f, 0.40f}, {0.30f, 0.45f, 0.58f}, {0.99f, 0.93f, 0.82f}, 0.50f, 0.52f, false, "Sand"},
}};

// A fixed hash of a texel, so every picture is the same on every run and machine.
float Hash(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so large products and negative coordinates are well
  // defined and come out the same everywhere.
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Both ends can occur: 0 gives 0.0 and 0xffff gives exactly 1.0, so a caller turning this into
  // an index must allow for 1.0.
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth noise in [0, 1] with `cell` texels between lattice points, wrapping every `period` cells
// so the picture still tiles.
float ValueNoise(int x, int y, int cell, int period, uint32_t seed) {
  // For the wrap to meet the picture's edge, cell * period must match the canvas width, as 16 * 8
  // = 128 does for asphalt. There x = 127 lies between lattice points 7 and 8, and 8 wraps to 0,
  // the value the next copy starts with.
  const float fx = static_cast<float>(x) / static_cast<float>(cell),
              fy = static_cast<float>(y) / static_cast<float>(cell);
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const auto at = [&](int cx, int cy) {
    // The second remainder brings negative lattice points into range, as C++ keeps the sign: -1 %
    // 8 is -1, and (-1 + 8) % 8 is 7.
    return Hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
  };
  // Smoothstep weights flatten the slope at lattice points, hiding the grid that straight blending
  // would show; 0.25 becomes about 0.156.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

class Canvas {
 public:
  Canvas(int w, int h, const char* name) : tex_(std::make_shared<engine::Texture2D>(w, h, name)) {}
  int w() const { return tex_->width(); }
  int h() const { return tex_->height(); }
  void Set(int x, int y, glm::vec3 c) {
    // Coordinates wrap instead of being clipped, so a shape that runs over one edge continues at
    // the opposite one, as a repeating picture needs.
    x = ((x % w()) + w()) % w();
    y = ((y % h()) + h()) % h();
    auto& px = tex_->mutablePixels();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w()) + static_cast<size_t>(x)) * 4;
    // Clamping comes first so the bytes cannot overflow, and the added half rounds to nearest: 0.5
    // becomes 127.5 + 0.5 = 128, and 1.0 stays 255.
    const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    px[i] = static_cast<uint8_t>(v.r);
    px[i + 1] = static_cast<uint8_t>(v.g);
    px[i + 2] = static_cast<uint8_t>(v.b);
    px[i + 3] = 255;
  }
  // The end coordinates are exclusive, so adjoining rectangles share an edge value without
  // overlapping, and an end at or before its start paints nothing.
  void Rect(int x0, int y0, int x1, int y1, glm::vec3 c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  // Moves the texture out and leaves the canvas holding null, so this must be the last call; even
  // w() would fail afterwards.
  std::shared_ptr<engine::Texture2D> Done() { return std::move(tex_); }

 private:
  std::shared_ptr<engine::Texture2D> tex_;
};

glm::vec3 Shade(glm::vec3 c, float by) { return c * by; }

}  // namespace

const FacadeLook& FacadeLookOf(int facade) {
  // Out-of-range numbers take the nearest look instead of failing: -1 gives Plaster, 9 gives Sand.
  return kFacades[static_cast<size_t>(std::clamp(facade, 0, static_cast<int>(kFacades.size()) - 1))];
}

std::shared_ptr<engine::Texture2D> PaintAsphalt(CityStyle style) {
  Canvas c(128, 128, "Asphalt");
  const bool snow = style == CityStyle::Snow;
  const glm::vec3 base = snow ? glm::vec3{0.50f, 0.52f, 0.56f} : glm::vec3{0.30f, 0.31f, 0.33f};
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      const float fine = Hash(x, y, 1) * 0.05f - 0.025f;
      // Patches are 16 texels across, one metre at 128 texels to 8 metres, and shift the grey by
      // at most 0.03 either way.
      const float patches = ValueNoise(x, y, 16, 8, 2) * 0.06f - 0.03f;
      glm::vec3 col = base + (fine + patches);
      // Packed slush in soft drifts.
      if (snow) col = glm::mix(col, kSnow, glm::smoothstep(0.55f, 0.8f, ValueNoise(x, y, 32, 4, 3)) * 0.6f);
      c.Set(x, y, col);
    }
  }
  return c.Done();
}

std::shared_ptr<engine::Texture2D> PaintPaving(CityStyle style) {
  Canvas c(64, 64, "Paving");
  const bool snow = style == CityStyle::Snow;
  // Two by two slabs of a metre each, joints darker, each slab a touch different.
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      const int sx = x / 32, sy = y / 32;
      // Only the first row and column of a slab are joint, so the picture's last texel meets the
      // next copy's joint and the line stays one texel wide.
      const bool joint = x % 32 == 0 || y % 32 == 0;
      glm::vec3 col = glm::vec3{0.74f, 0.72f, 0.68f} * (0.95f + 0.08f * Hash(sx, sy, 4)) +
                      (Hash(x, y, 5) * 0.05f - 0.025f);
      if (joint) col *= 0.72f;
      // Joints take less snow than slabs, which keeps the paving pattern readable under it.
      if (snow) col = glm::mix(col, kSnow, joint ? 0.55f : 0.85f);
      c.Set(x, y, col);
    }
  }
  return c.Done();
}

std::shared_ptr<engine::Texture2D> PaintLawn(CityStyle style) {
  Canvas c(64, 64, "Lawn");
  const bool snow = style == CityStyle::Snow;
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      // Mowing stripes and a little noise.
      const float stripe = (x / 16) % 2 == 0 ? 1.0f : 0.92f;
      // Four stripes of 16 texels fill the 64, an even number, so light and dark still alternate
      // across the picture's edge.
      glm::vec3 col = glm::vec3{0.31f, 0.54f, 0.22f} * stripe + (Hash(x, y, 6) * 0.08f - 0.04f);
      if (snow)
        col = glm::mix(kSnow, col, 0.03f + 0.12f * glm::smoothstep(0.7f, 0.9f, ValueNoise(x, y, 8, 8, 7)));
      c.Set(x, y, col);
    }
  }
  return c.Done();
}

std::shared_ptr<engine::Texture2D> PaintFacade(int facade, CityStyle style) {
  const FacadeLook& look = FacadeLookOf(facade);
  const bool snow = style == CityStyle::Snow;
  constexpr int bay = 32;
  Canvas c(bay * kBaysPerFacadeTile, 32, look.name);
  // Rows count from the top of the picture, which is the top of the storey.
  for (int y = 0; y < c.h(); ++y) {
    for (int x = 0; x < c.w(); ++x) {
      glm::vec3 wall = look.wall + (Hash(x, y, 8) * 0.04f - 0.02f);
      if (look.bricks) {
        // Courses are three texels high with mortar in the first, and odd courses shift by half a
        // brick: row 1 has its upright joints at x = 3, 9, 15.
        const int row = y / 3;
        const int shift = row % 2 == 0 ? 0 : 3;
        if (y % 3 == 0 || (x + shift) % 6 == 0)
          wall = Shade(look.wall, 0.78f);
        else
          wall = look.wall * (0.92f + 0.12f * Hash((x + shift) / 6, row, 9));
      }
      c.Set(x, y, wall);
    }
  }
  // A band at floor level marks the storeys.
  c.Rect(0, 30, c.w(), 32, Shade(look.wall, 0.82f));
  // PaintWindowLights repeats this sizing and the start row of 6. For Plaster it gives 16 by 17
  // texels, so the first window spans x 8 to 24 and y 6 to 23.
  const int ww = static_cast<int>(look.windowWidth * bay), wh = static_cast<int>(look.windowHeight * 32);
  for (int b = 0; b < kBaysPerFacadeTile; ++b) {
    const int x0 = b * bay + (bay - ww) / 2, y0 = 6, x1 = x0 + ww, y1 = y0 + wh;
    c.Rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, look.frame);
    // Glass catches the sky at the top; some windows have blinds down or a light on.
    const float mood = Hash(b, facade, 10);
    for (int y = y0; y < y1; ++y) {
      const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, wh));
      glm::vec3 g = glm::mix(look.glass * 1.55f + 0.12f, look.glass * 0.8f, t);
      if (mood > 0.82f)
        g = glm::mix(g, glm::vec3{1.0f, 0.86f, 0.55f}, 0.55f);
      else if (mood < 0.18f)
        g = glm::mix(g, look.frame * 0.9f, t < 0.45f ? 0.7f : 0.0f);
      for (int x = x0; x < x1; ++x) c.Set(x, y, g);
    }
    // Mullion, and the sill below.
    if (ww > 12) c.Rect(x0 + ww / 2, y0, x0 + ww / 2 + 1, y1, look.frame);
    // Painted after the frame, just under its bottom row. Office windows end at row 30, so the
    // sill's second row wraps to row 0, directly below when storeys repeat.
    c.Rect(x0 - 2, y1 + 1, x1 + 2, y1 + 3, snow ? kSnow : Shade(look.frame, 0.85f));
    if (snow) c.Rect(x0 - 1, y0 - 2, x1 + 1, y0 - 1, kSnow);
  }
  return c.Done();
}

std::shared_ptr<engine::Texture2D> PaintShopfront(int facade, CityStyle style) {
  const FacadeLook& look = FacadeLookOf(facade);
  const bool snow = style == CityStyle::Snow;
  constexpr int bay = 32;
  Canvas c(bay * kBaysPerFacadeTile, 32, "Shopfront");
  c.Rect(0, 0, c.w(), c.h(), Shade(look.wall, 0.9f));
  // A sign band in a colour of its own per shop.
  static constexpr std::array<glm::vec3, 4> kSigns = {
      glm::vec3{0.85f, 0.25f, 0.22f}, glm::vec3{0.20f, 0.45f, 0.75f}, glm::vec3{0.95f, 0.75f, 0.20f},
      glm::vec3{0.25f, 0.62f, 0.38f}};
  // A shop takes two bays, so the bay count has to stay even for the signs to fit. Adding the
  // facade number shifts the colours: facade 1 starts with the second one.
  for (int b = 0; b < kBaysPerFacadeTile; b += 2) {
    const glm::vec3 sign = kSigns[static_cast<size_t>(b / 2 + facade) % kSigns.size()];
    c.Rect(b * bay + 2, 2, (b + 2) * bay - 2, 7, sign);
    c.Rect(b * bay + 6, 4, (b + 2) * bay - 6, 5, glm::vec3{0.97f});
  }
  if (snow) c.Rect(0, 0, c.w(), 2, kSnow);
  for (int b = 0; b < kBaysPerFacadeTile; ++b) {
    const int x0 = b * bay + 3, x1 = (b + 1) * bay - 3, y0 = 10, y1 = 30;
    c.Rect(x0 - 1, y0 - 1, x1 + 1, y1, Shade(look.frame, 0.5f));
    for (int y = y0; y < y1; ++y) {
      const float t = static_cast<float>(y - y0) / 20.0f;
      const glm::vec3 g = glm::mix(glm::vec3{0.75f, 0.85f, 0.9f}, glm::vec3{0.95f, 0.82f, 0.6f}, t);
      for (int x = x0; x < x1; ++x) c.Set(x, y, g * (0.85f + 0.1f * Hash(b, 0, 11)));
    }
    // Every other bay holds a door.
    if (b % 2 == 1) c.Rect(x0 + 9, y0 + 2, x1 - 9, y1, Shade(look.frame, 0.35f));
  }
  c.Rect(0, 30, c.w(), 32, glm::vec3{0.45f, 0.45f, 0.47f});
  return c.Done();
}

std::shared_ptr<engine::Texture2D> PaintWindowLights(int facade, int set) {
  const FacadeLook& look = FacadeLookOf(facade);
  constexpr int bay = 32;
  Canvas c(bay * kBaysPerFacadeTile, 32, "WindowLights");
  c.Rect(0, 0, c.w(), c.h(), glm::vec3{0});
  const int ww = static_cast<int>(look.windowWidth * bay), wh = static_cast<int>(look.windowHeight * 32);
  // Warm bulbs, a cooler screen glow now and then; the set decides which windows are on.
  static constexpr std::array<glm::vec3, 3> kRooms = {
      glm::vec3{1.0f, 0.80f, 0.48f}, glm::vec3{1.0f, 0.90f, 0.66f}, glm::vec3{0.66f, 0.80f, 1.0f}};
  // Sets 0 to 2 use seeds 20 to 22, clear of the 30 that picks the room colour.
  const auto seed = static_cast<uint32_t>(20 + set);
  int lit = 0;
  for (int b = 0; b < kBaysPerFacadeTile; ++b) {
    // Every set keeps at least one window on and one off, so no storey reads wholly dark or lit.
    bool on = Hash(b, facade, seed) < 0.5f;
    // The last bay settles it: if the first three are all dark it is forced on, and if all three
    // are lit it is forced off.
    if (b == kBaysPerFacadeTile - 1 && lit == 0) on = true;
    if (b == kBaysPerFacadeTile - 1 && lit == kBaysPerFacadeTile - 1) on = false;
    if (!on) continue;
    ++lit;
    // The factor 2.99 instead of 3 keeps a hash of exactly 1.0 at index 2, the last colour.
    const glm::vec3 room = kRooms[static_cast<size_t>(Hash(b, set, 30) * 2.99f)];
    const int x0 = b * bay + (bay - ww) / 2, y0 = 6;
    for (int y = y0; y < y0 + wh; ++y) {
      // Brighter towards the ceiling lamp, a touch dimmer at the sill.
      const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, wh));
      c.Rect(x0, y, x0 + ww, y + 1, room * (1.0f - 0.3f * t));
    }
    // The bar goes back to black so the glow does not cover the mullion PaintFacade draws there.
    if (ww > 12) c.Rect(x0 + ww / 2, y0, x0 + ww / 2 + 1, y0 + wh, glm::vec3{0});
  }
  return c.Done();
}

std::shared_ptr<engine::Texture2D> PaintShopLights(int facade) {
  constexpr int bay = 32;
  Canvas c(bay * kBaysPerFacadeTile, 32, "ShopLights");
  c.Rect(0, 0, c.w(), c.h(), glm::vec3{0});
  for (int b = 0; b < kBaysPerFacadeTile; ++b) {
    // Same window and door edges as PaintShopfront. They do not depend on the facade's look, so
    // the facade number only varies the tint of the light.
    const int x0 = b * bay + 3, x1 = (b + 1) * bay - 3, y0 = 10, y1 = 30;
    const float warmth = Hash(b, facade, 12);
    c.Rect(x0, y0, x1, y1, glm::mix(glm::vec3{1.0f, 0.92f, 0.75f}, glm::vec3{0.85f, 0.95f, 1.0f}, warmth));
    if (b % 2 == 1) c.Rect(x0 + 9, y0 + 2, x1 - 9, y1, glm::vec3{0});
  }
  // The sign band's lettering glows too.
  for (int b = 0; b < kBaysPerFacadeTile; b += 2) c.Rect(b * bay + 6, 4, (b + 2) * bay - 6, 5, glm::vec3{1});
  return c.Done();
}

}  // namespace content::city
