#pragma once
// Turns the frame's 2D quads into vertices and draw batches. A batch ends only where the texture
// or the clip rectangle changes, so a panel of plain rectangles and one atlas costs a few draws.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/DrawList2D.h"

namespace engine {

struct Vertex2D {
  glm::vec2 position;  // pixels from the bottom-left
  glm::vec2 uv;        // v = 0 at the top row of the texture
  glm::vec4 color;
};

// A scissor rectangle in whole pixels; `enabled` false means the quad is not clipped.
struct ScissorRect {
  bool enabled = false;
  glm::ivec4 rect{0, 0, 0, 0};  // x, y, width, height
  friend bool operator==(const ScissorRect&, const ScissorRect&) = default;
};

struct Batch2D {
  const Texture2D* texture = nullptr;  // null: plain colour
  ScissorRect scissor;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

struct Batches2D {
  std::vector<Vertex2D> vertices;
  std::vector<Batch2D> batches;
  void Clear() {
    vertices.clear();
    batches.clear();
  }
};

// Edges rounded to the nearest pixel so neighbouring clips share their border exactly.
ScissorRect ScissorFromClip(const glm::vec4& clip);

// Replaces `out` with the quads' batches (six vertices per quad). Quads of no size and quads whose
// clip is empty are left out; a texture without a whole picture draws as plain colour, a render
// texture not drawn yet not at all.
void BuildBatches(std::span<const Quad2D> quads, Batches2D& out);

}  // namespace engine
