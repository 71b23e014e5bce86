#pragma once
// The offscreen picture a frame is drawn into when the render scale is not 1: colour plus depth and
// stencil, so the world renderer can use it like the window.

#include <glm/glm.hpp>

namespace engine {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget() { Release(); }
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)creates the buffers when the size changed; false when the driver refused them.
  bool Ensure(glm::ivec2 size);
  void Release();
  unsigned framebuffer() const { return framebuffer_; }
  glm::ivec2 size() const { return size_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depthStencil_ = 0;
  glm::ivec2 size_{0, 0};
};

}  // namespace engine
