/*
 * Draws prepared 2D batches with one shader, one vertex buffer and a cache of uploaded textures.
 * Draw() sets the GL state, uploads all vertices at once, then for each batch sets its clip, binds
 * its texture through TextureFor() and draws its range. Textures are uploaded when first used or
 * when their version changes. DropDestroyedTextures() frees cache entries whose source is gone.
 * All of it needs the current GL context.
 */
#include "engine/platform/GlRenderer2D.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GlProgram.h"

namespace engine {
namespace {

// Pixel positions become clip coordinates: in a viewport 1280 wide, x = 320 gives 320 / 1280 * 2 -
// 1 = -0.5. The attribute locations must match those set in Draw().
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
uniform float uFlipV;  // 1 for render textures, whose rows run from the bottom
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, mix(aUv.y, 1.0 - aUv.y, uFlipV));
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

GLuint MakeTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // No mipmaps are uploaded, and GL's default minifying filter would need them for the texture to
  // be usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

}  // namespace

GlRenderer2D::GlRenderer2D() : program_(std::make_unique<GlProgram>(kVertexShader, kFragmentShader, "2D")) {
  viewportLocation_ = program_->Uniform("uViewport");
  flipLocation_ = program_->Uniform("uFlipV");
  // glUniform calls act on the program in use, so it must be selected first. The sampler then
  // stays on unit 0, which Draw() activates.
  glUseProgram(program_->id());
  glUniform1i(program_->Uniform("uTexture"), 0);
  glGenBuffers(1, &buffer_);

  // Plain rectangles sample this, so they share the textured quads' shader and batches.
  white_ = MakeTexture();
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

GlRenderer2D::~GlRenderer2D() {
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  if (white_) glDeleteTextures(1, &white_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

// Leaves the chosen texture bound on the active unit; Draw() relies on that and ignores the
// returned name. Render textures are bound directly and never enter the cache, so their GL names
// are not deleted here.
unsigned GlRenderer2D::TextureFor(const Texture2D* texture) {
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
  }
  if (texture->gpuOnly()) {
    glBindTexture(GL_TEXTURE_2D, texture->nativeTexture());
    return texture->nativeTexture();
  }
  auto [it, fresh] = textures_.try_emplace(texture->GetInstanceID());
  CachedTexture& c = it->second;
  if (fresh) {
    c.source = Ref<const Texture2D>(texture);
    c.name = MakeTexture();
  }
  glBindTexture(GL_TEXTURE_2D, c.name);
  // An unchanged version skips the upload. A new version at the same size overwrites the existing
  // storage; a new size needs fresh storage.
  if (fresh || c.version != texture->version()) {
    // Rows are tightly packed, so no padding may be assumed between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a Texture2D is its top; uploaded first it sits at t = 0, where v = 0 points.
    if (fresh || c.width != texture->width() || c.height != texture->height()) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture->pixels().data());
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                      texture->pixels().data());
    }
    c.version = texture->version();
    c.width = texture->width();
    c.height = texture->height();
    ++uploads_;
  }
  return c.name;
}

void GlRenderer2D::DropDestroyedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.name);
    // erase() hands back the next entry, so the loop must not advance the iterator itself.
    it = textures_.erase(it);
  }
}

// The target size must be the one the quads were laid out for, as it sets both viewport and
// scaling. Depth testing and face culling are still off on return, so later 3D drawing has to
// enable them again.
void GlRenderer2D::Draw(const Batches2D& batches, glm::ivec2 target) {
  if (batches.batches.empty()) return;
  glViewport(0, 0, target.x, target.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: drawing 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_->id());
  glUniform2f(viewportLocation_, static_cast<float>(target.x), static_cast<float>(target.y));
  glActiveTexture(GL_TEXTURE0);

  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t bytes = batches.vertices.size() * sizeof(Vertex2D);
  // Doubling leaves room for growth: needing 192 bytes when the buffer is smaller makes it 384. It
  // never shrinks.
  if (bytes > bufferBytes_) bufferBytes_ = bytes * 2;
  // Fresh storage each frame (orphaning), so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batches.vertices.data());
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, color)));

  bool flipped = false;
  // The uniform keeps its value from the previous pass, so it is reset to agree with `flipped`.
  glUniform1f(flipLocation_, 0.0f);
  for (const Batch2D& b : batches.batches) {
    if (b.scissor.enabled) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.scissor.rect.x, b.scissor.rect.y, b.scissor.rect.z, b.scissor.rect.w);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const bool flip = b.texture && b.texture->gpuOnly();
    if (flip != flipped) {
      glUniform1f(flipLocation_, flip ? 1.0f : 0.0f);
      flipped = flip;
    }
    TextureFor(b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
  }
  // Scissoring also limits glClear, so a clip left on would cut into later work.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  if (const GLenum err = glGetError(); err != GL_NO_ERROR) Log::Error("2D pass GL error {:#x}", err);
}

}  // namespace engine
