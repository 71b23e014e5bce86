/*
 * Supplies laid-out glyphs for drawing and for size queries. Emit and preferredHeight share one
 * cached layout, which Layout rebuilds when an input differs; preferredWidth lays the text out
 * afresh each time, because it needs the unwrapped lines.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

const TextLayoutResult& Text::Layout(const FontAtlas& font, const UiRect& rect) const {
  Cache& c = cache_;
  // Each field that feeds LayoutText must be compared here, or a change to it would keep showing
  // the old glyphs. Colour is left out because Emit applies it per draw. The returned reference
  // points into the cache, so a later rebuild overwrites it.
  if (c.font != &font || c.text != text || c.fontSize != fontSize || c.style != fontStyle ||
      c.alignment != alignment || c.wrap != wrap || c.lineSpacing != lineSpacing || !(c.rect == rect)) {
    c.font = &font;
    c.text = text;
    c.fontSize = fontSize;
    c.style = fontStyle;
    c.alignment = alignment;
    c.wrap = wrap;
    c.lineSpacing = lineSpacing;
    c.rect = rect;
    TextLayoutInput in;
    in.text = text;
    in.style = fontStyle;
    in.fontSize = static_cast<float>(fontSize);
    in.rect = rect;
    in.alignment = alignment;
    in.wrap = wrap;
    in.lineSpacing = lineSpacing;
    c.result = LayoutText(font, in);
  }
  return c.result;
}

float Text::preferredWidth() const {
  const FontAtlas& font = UiSystem::CurrentFont();
  TextLayoutInput in;
  in.text = text;
  in.style = fontStyle;
  in.fontSize = static_cast<float>(fontSize);
  // Without wrapping the rectangle's width plays no part, so it stays at its default.
  in.wrap = false;
  in.lineSpacing = lineSpacing;
  return LayoutText(font, in).width;
}

float Text::preferredHeight() const {
  return Layout(UiSystem::CurrentFont(), UiLayout::Resolve(gameObject()).state.rect).height;
}

void Text::Emit(const UiEntry& entry, const UiDrawContext& ctx) const {
  if (!ctx.font || !ctx.font->ok()) return;
  const TextLayoutResult& layout = Layout(*ctx.font, entry.state.rect);
  AppendGlyphQuads(layout, *ctx.font, fontStyle, static_cast<float>(fontSize), entry.state,
                   DrawColor(entry.state.alpha), ctx);
}

}  // namespace engine
