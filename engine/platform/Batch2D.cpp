#include "engine/platform/Batch2D.h"

#include <cmath>

#include "engine/core/Texture2D.h"

namespace engine {
namespace {

// Pixels handed out through mutablePixels() may have been resized carelessly; uploading those
// would read past their end.
bool HasPicture(const Texture2D& t) {
  return t.width() > 0 && t.height() > 0 &&
         t.pixels().size() >= static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
}

}  // namespace

ScissorRect ScissorFromClip(const glm::vec4& clip) {
  if (clip.z < 0 || clip.w < 0) return {};
  const int x0 = static_cast<int>(std::lround(clip.x));
  const int y0 = static_cast<int>(std::lround(clip.y));
  const int x1 = static_cast<int>(std::lround(clip.x + clip.z));
  const int y1 = static_cast<int>(std::lround(clip.y + clip.w));
  return {true, {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}};
}

void BuildBatches(std::span<const Quad2D> quads, Batches2D& out) {
  out.Clear();
  out.vertices.reserve(quads.size() * 6);
  for (const Quad2D& q : quads) {
    if (!(q.rect.z > 0) || !(q.rect.w > 0)) continue;
    const ScissorRect scissor = ScissorFromClip(q.clip);
    if (scissor.enabled && (scissor.rect.z == 0 || scissor.rect.w == 0)) continue;
    // A render texture the world renderer has not drawn yet shows nothing rather than a white block.
    if (q.texture && q.texture->gpuOnly() && q.texture->nativeTexture() == 0) continue;
    const Texture2D* texture =
        q.texture && (q.texture->gpuOnly() || HasPicture(*q.texture)) ? q.texture : nullptr;

    if (out.batches.empty() || out.batches.back().texture != texture ||
        !(out.batches.back().scissor == scissor)) {
      out.batches.push_back({texture, scissor, static_cast<uint32_t>(out.vertices.size()), 0});
    }
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.z, y1 = q.rect.y + q.rect.w;
    // The quad's top edge (y1) shows the texture's top rows (v0).
    const Vertex2D bl{{x0, y0}, {q.uv.x, q.uv.w}, q.color};
    const Vertex2D br{{x1, y0}, {q.uv.z, q.uv.w}, q.color};
    const Vertex2D tr{{x1, y1}, {q.uv.z, q.uv.y}, q.color};
    const Vertex2D tl{{x0, y1}, {q.uv.x, q.uv.y}, q.color};
    for (const Vertex2D& v : {bl, br, tr, bl, tr, tl}) out.vertices.push_back(v);
    out.batches.back().vertexCount += 6;
  }
}

}  // namespace engine
