#pragma once
// Turns a laid-out UI into quads, and the frame's overlay labels into glyph quads above it.

#include <span>

#include "engine/core/Overlay.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void DrawSnapshot(const UiSnapshot& snapshot, const UiDrawContext& ctx);
// Label rectangles count from the window's top left; the 2D list's from its bottom left.
void DrawOverlayLabels(std::span<const OverlayLabel> labels, const UiDrawContext& ctx);

}  // namespace engine
