/*
 * Keeps an offscreen framebuffer of a requested size, rebuilding it only when that size changes.
 * Its methods create and delete GL objects, so a GL context must be current, also when a filled
 * target is destroyed.
 */
#include "engine/platform/FrameTarget.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {

bool FrameTarget::Ensure(glm::ivec2 size) {
  if (framebuffer_ && size == size_) return true;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  // The check applies to the bound framebuffer, so it has to come before the unbinding.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("the scaled frame of {}x{} could not be made (status {:#x})", size.x, size.y, status);
    Release();
    return false;
  }
  // Recorded only after success, so a failed attempt is tried again on the next call.
  size_ = size;
  return true;
}

void FrameTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  // Zeroed names make a second Release() harmless.
  framebuffer_ = color_ = depthStencil_ = 0;
  size_ = {0, 0};
}

}  // namespace engine
