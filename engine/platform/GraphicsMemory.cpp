/*
 * Tries the NVIDIA extension first, then Mesa's GLX query, and takes zero as no answer.
 */
#include "engine/platform/GraphicsMemory.h"

#include <epoxy/gl.h>
#include <epoxy/glx.h>

namespace engine {

std::optional<int> QueryDriverGraphicsMemoryMB(bool glx) {
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kb = 0;
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kb);
    // The extension counts in KB: 8388608 becomes 8192 MB.
    if (kb > 0) return kb / 1024;
  }
  // Without a current GLX context there is no display to ask.
  if (glx && glXGetCurrentContext()) {
    ::Display* dpy = glXGetCurrentDisplay();
    if (dpy && epoxy_has_glx_extension(dpy, DefaultScreen(dpy), "GLX_MESA_query_renderer")) {
      unsigned int mb = 0;
      if (glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &mb) && mb > 0)
        return static_cast<int>(mb);
    }
  }
  return std::nullopt;
}

}  // namespace engine
