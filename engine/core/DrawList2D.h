#pragma once
// The 2D pass of one frame: textured, tinted quads in window pixels (origin bottom left), in draw
// order, each with an optional clip rectangle. The UI (and the overlay text) append to it while
// drawing; the engine clears it as the draw phase begins and the platform's presenter draws it
// over the world.

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Texture2D;

struct Quad2D {
  glm::vec4 rect;                      // x, y, width, height
  glm::vec4 uv{0, 0, 1, 1};            // u0, v0, u1, v1 with v = 0 at the top row of the texture
  glm::vec4 color{1, 1, 1, 1};         // multiplies the texture
  const Texture2D* texture = nullptr;  // null: plain colour
  glm::vec4 clip{0, 0, -1, -1};        // x, y, width, height; negative width: no clipping
};

class DrawList2D {
 public:
  static DrawList2D& Frame() {
    static DrawList2D list;
    return list;
  }
  void Add(const Quad2D& q) { quads_.push_back(q); }
  const std::vector<Quad2D>& quads() const { return quads_; }
  void Clear() { quads_.clear(); }

 private:
  std::vector<Quad2D> quads_;
};

}  // namespace engine
