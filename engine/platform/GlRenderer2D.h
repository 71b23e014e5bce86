#pragma once
// Draws batches of 2D quads with OpenGL: one shader, one streamed vertex buffer, and the GL copies
// of the Texture2Ds in use. A copy is made on first use, refreshed when the picture's version
// moves, and dropped once the Texture2D is destroyed; render textures are sampled where the world
// renderer drew them. Needs the window's context to be current.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/Batch2D.h"

namespace engine {

class GlProgram;

class GlRenderer2D {
 public:
  // Throws std::runtime_error when the shader does not build.
  GlRenderer2D();
  ~GlRenderer2D();
  GlRenderer2D(const GlRenderer2D&) = delete;
  GlRenderer2D& operator=(const GlRenderer2D&) = delete;

  // Draws into the bound framebuffer, whose size is `target` pixels.
  void Draw(const Batches2D& batches, glm::ivec2 target);
  void DropDestroyedTextures();

  size_t cachedTextureCount() const { return textures_.size(); }
  uint64_t uploadCount() const { return uploads_; }

 private:
  struct CachedTexture {
    Ref<const Texture2D> source;
    unsigned name = 0;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
  };
  unsigned TextureFor(const Texture2D* texture);

  std::unique_ptr<GlProgram> program_;
  unsigned buffer_ = 0;
  unsigned white_ = 0;
  int viewportLocation_ = -1;
  int flipLocation_ = -1;
  size_t bufferBytes_ = 0;
  uint64_t uploads_ = 0;
  // By instance id, which is never reused, so a new picture at an old address is never mistaken.
  std::unordered_map<uint64_t, CachedTexture> textures_;
};

}  // namespace engine
