#pragma once
// Asks the current GL driver how much video memory it has. Kept apart because the GLX headers
// bring Xlib's macros, which must not meet the engine's names.

#include <optional>

namespace engine {

// MB from GL_NVX_gpu_memory_info, or GLX_MESA_query_renderer when `glx` (an X11 window); nothing
// when the driver does not tell. Needs a current context.
std::optional<int> QueryDriverGraphicsMemoryMB(bool glx);

}  // namespace engine
