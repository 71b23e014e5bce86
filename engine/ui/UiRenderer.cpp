/*
 * Lets each graphic in a snapshot emit its own quads in stored order, and lays out overlay labels
 * as text in window pixels.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

void DrawSnapshot(const UiSnapshot& snapshot, const UiDrawContext& ctx) {
  for (const UiEntry& e : snapshot.entries()) e.graphic->Emit(e, ctx);
}

void DrawOverlayLabels(std::span<const OverlayLabel> labels, const UiDrawContext& ctx) {
  if (!ctx.font || !ctx.font->ok()) return;
  const float h = static_cast<float>(Display::height());
  NodeState pixels;  // labels are laid out in window pixels directly
  for (const OverlayLabel& l : labels) {
    TextLayoutInput in;
    in.text = l.text;
    in.fontSize = static_cast<float>(l.fontSize);
    // Flips y from top-down to bottom-up: in a window 1080 high, a label at y 10 with height 20
    // starts at 1050.
    in.rect = {l.rect.x, h - l.rect.y - l.rect.w, l.rect.z, l.rect.w};
    in.alignment = TextAnchor::UpperLeft;
    in.wrap = l.rect.z > 0;
    const TextLayoutResult layout = LayoutText(*ctx.font, in);
    AppendGlyphQuads(layout, *ctx.font, FontStyle::Normal, in.fontSize, pixels, l.color, ctx);
  }
}

}  // namespace engine
