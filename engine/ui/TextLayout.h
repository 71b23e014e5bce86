#pragma once
// Lays text out in a rectangle (local units, y up): UTF-8 decoding, line breaks, word wrapping,
// alignment, and the glyph quads of the result.

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct NodeState;
struct UiDrawContext;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct PlacedGlyph {
  char32_t cp = 0;
  glm::vec2 pen{0.0f};  // on the baseline, local units
};

struct TextLayoutInput {
  std::string_view text;
  FontStyle style = FontStyle::Normal;
  float fontSize = 14.0f;
  UiRect rect;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width (words stay whole when they fit)
  float lineSpacing = 1.0f;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible characters only
  float width = 0;                  // widest line
  float height = 0;                 // from the first line's ascent to the last line's descent
  int lines = 0;
};

// Malformed bytes decode as U+FFFD, so a bad string shows marks instead of vanishing.
std::u32string DecodeUtf8(std::string_view text);

TextLayoutResult LayoutText(const FontAtlas& font, const TextLayoutInput& in);

// Glyph quads of a laid-out text, mapped to pixels through the node.
void AppendGlyphQuads(const TextLayoutResult& layout, const FontAtlas& font, FontStyle style, float fontSize,
                      const NodeState& node, const glm::vec4& color, const UiDrawContext& ctx);

}  // namespace engine
