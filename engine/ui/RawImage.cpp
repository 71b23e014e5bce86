#include "engine/ui/RawImage.h"

#include <utility>

#include "engine/ui/UiDrawContext.h"

namespace engine {

void RawImage::Emit(const UiEntry& entry, const UiDrawContext& ctx) const {
  const NodeState& s = entry.state;
  // The quad's v runs from the top row down; uvRect's y runs from the bottom up.
  glm::vec4 uv{uvRect.x, 1.0f - uvRect.yMax(), uvRect.xMax(), 1.0f - uvRect.y};
  if (s.scale.x < 0) std::swap(uv.x, uv.z);
  if (s.scale.y < 0) std::swap(uv.y, uv.w);
  Quad2D q;
  q.rect = s.pixelRect().vec4();
  q.uv = uv;
  q.color = DrawColor(s.alpha);
  q.texture = texture.get();
  ctx.Add(q, s);
}

}  // namespace engine
