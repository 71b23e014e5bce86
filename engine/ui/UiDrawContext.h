#pragma once
// Where graphics put their quads while the UI draws: the frame's 2D list, the font atlas, and the
// culling every graphic shares (nothing invisible or clipped away reaches the presenter).

#include "engine/core/DrawList2D.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class FontAtlas;

struct UiDrawContext {
  DrawList2D* list = nullptr;
  const FontAtlas* font = nullptr;  // null or not loaded: text draws nothing

  // Adds q clipped by the node's scroll views; drops it when it cannot show.
  void Add(Quad2D q, const NodeState& node) const {
    if (q.color.a <= 0.0f || q.rect.z <= 0.0f || q.rect.w <= 0.0f) return;
    if (node.clipped) {
      const UiRect r{q.rect.x, q.rect.y, q.rect.z, q.rect.w};
      if (node.clip.empty() || !r.Overlaps(node.clip)) return;
      q.clip = node.clip.vec4();
    }
    list->Add(q);
  }
};

}  // namespace engine
