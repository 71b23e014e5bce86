/*
 * Turns a UTF-8 string into positioned glyphs and then into textured quads. LayoutText decodes the
 * text, splits it at newlines, lets BreakParagraph wrap each paragraph, and places the lines by
 * alignment from the top down. AppendGlyphQuads takes that result separately, so a stored layout
 * can be drawn again without being recomputed.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <limits>

#include "engine/ui/UiDrawContext.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // One code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);  // cut off in the middle of a character
      break;
    }
    bool good = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        good = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!good) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so the byte that broke the sequence is decoded on its own: C3 41
      // gives a mark and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

struct Line {
  size_t begin, end;
  float width;
};

float Width(const FontAtlas& font, FontStyle style, float size, const std::u32string& cps, size_t b,
            size_t e) {
  float w = 0;
  for (size_t i = b; i < e; ++i) w += font.Advance(style, cps[i]) * size;
  return w;
}

// Greedy wrapping of the range pb to pe. With advances of 1 and maxWidth 5, "ab cdef" overflows at
// 'e', goes back to the space, emits "ab" with width 2, and carries on with "cd" already measured
// as 2.
void BreakParagraph(const FontAtlas& font, const TextLayoutInput& in, const std::u32string& cps, size_t pb,
                    size_t pe, float maxWidth, std::vector<Line>& lines) {
  const float fs = in.fontSize;
  size_t start = pb;
  float lineW = 0;
  size_t breakAt = std::numeric_limits<size_t>::max();
  float widthAtBreak = 0;
  size_t i = pb;
  while (i < pe) {
    const char32_t c = cps[i];
    const float adv = font.Advance(in.style, c) * fs;
    // A space never starts a new line itself; it may run past the edge, and the line's width is
    // taken before it.
    if (c == U' ') {
      breakAt = i;
      widthAtBreak = lineW;
    } else if (lineW + adv > maxWidth && i > start) {
      if (breakAt != std::numeric_limits<size_t>::max() && breakAt >= start) {
        lines.push_back({start, breakAt, widthAtBreak});
        start = breakAt + 1;
        lineW = Width(font, in.style, fs, cps, start, i);
      } else {
        // A word wider than the line breaks where it must.
        lines.push_back({start, i, lineW});
        start = i;
        lineW = 0;
      }
      breakAt = std::numeric_limits<size_t>::max();
      // Does not advance i: the same character is tested again on the new line. The i > start
      // condition above gives each line at least one character, so this cannot loop forever.
      continue;
    }
    lineW += adv;
    ++i;
  }
  // Also runs for an empty paragraph, so blank lines keep their height.
  lines.push_back({start, pe, lineW});
}

}  // namespace

TextLayoutResult LayoutText(const FontAtlas& font, const TextLayoutInput& in) {
  TextLayoutResult out;
  if (!font.ok() || in.text.empty() || in.fontSize <= 0) return out;
  std::u32string cps = DecodeUtf8(in.text);
  std::erase(cps, U'\r');
  const float fs = in.fontSize;
  const float maxWidth =
      in.wrap && in.rect.width > 0 ? in.rect.width : std::numeric_limits<float>::infinity();

  std::vector<Line> lines;
  size_t pb = 0;
  // Goes one past the end so that the last paragraph is flushed without a trailing newline.
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      BreakParagraph(font, in, cps, pb, i, maxWidth, lines);
      pb = i + 1;
    }
  }

  const FaceMetrics& m = font.metrics(in.style);
  const float lineH = m.lineHeight() * fs * in.lineSpacing;
  const int n = static_cast<int>(lines.size());
  // Line spacing counts only between lines: three lines with lineH 12, ascent 8 and descent -2
  // (already scaled) give 24 + 10 = 34.
  const float blockH = static_cast<float>(n - 1) * lineH + (m.ascent - m.descent) * fs;
  // Relies on the order of TextAnchor, rows of three: MiddleRight is 5, so v = 1 and h = 2.
  const int v = static_cast<int>(in.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  const int h = static_cast<int>(in.alignment) % 3;  // 0 left, 1 centre, 2 right
  const UiRect& r = in.rect;
  float top = r.yMax();
  if (v == 1) top = r.center().y + blockH * 0.5f;
  if (v == 2) top = r.y + blockH;

  out.lines = n;
  out.height = blockH;
  float baseline = top - m.ascent * fs;
  for (const Line& line : lines) {
    out.width = std::max(out.width, line.width);
    float x = r.x;
    if (h == 1) x = r.center().x - line.width * 0.5f;
    if (h == 2) x = r.xMax() - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = cps[i];
      if (c != U' ') out.glyphs.push_back({c, {x, baseline}});
      x += font.Advance(in.style, c) * fs;
    }
    baseline -= lineH;
  }
  return out;
}

void AppendGlyphQuads(const TextLayoutResult& layout, const FontAtlas& font, FontStyle style, float fontSize,
                      const NodeState& node, const glm::vec4& color, const UiDrawContext& ctx) {
  if (!font.ok() || layout.glyphs.empty()) return;
  // The baked size is picked for the height on screen, scale included, while k brings its pixels
  // back to layout units. A sharper bake therefore leaves the text's size unchanged.
  const int sizeIndex = font.SizeIndexFor(fontSize * std::abs(node.scale.y));
  const float k = fontSize / FontAtlas::BakeSize(sizeIndex);  // local units per baked pixel
  Quad2D q;
  q.color = color;
  q.texture = font.texture();
  for (const PlacedGlyph& pg : layout.glyphs) {
    const AtlasGlyph& g = font.Glyph(style, sizeIndex, pg.cp);
    if (g.size.x <= 0 || g.size.y <= 0) continue;
    const glm::vec2 lo = pg.pen + g.offset * k;
    const glm::vec2 hi = lo + g.size * k;
    q.rect = UiRect::FromMinMax(node.ToPixels(lo), node.ToPixels(hi)).vec4();
    q.uv = g.uv;
    ctx.Add(q, node);
  }
}

}  // namespace engine
