#pragma once
// The SDL window with its OpenGL 3.3 core context, and where each frame is drawn: the window
// itself at full scale, an offscreen FrameTarget scaled up on present otherwise. Shared by the
// platform system and the presenter, so the context outlives every GL object made in it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/CapturedImage.h"
#include "engine/platform/FrameTarget.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  bool vsync = true;
};

class GlWindow {
 public:
  // Throws std::runtime_error when there is no display or no 3.3 core context.
  static std::shared_ptr<GlWindow> Open(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  uint32_t id() const { return id_; }
  // Pixels of the window's drawable area.
  glm::ivec2 drawableSize() const;
  // The window in the coordinates of mouse events (differs from pixels on high-dpi screens).
  glm::ivec2 pointSize() const;
  float dpi() const;
  // True when the driver took a swap interval, so each swap waits for the display's refresh.
  // Xvfb and the offscreen driver refuse one: their loops must pace themselves.
  bool swapWaitsForDisplay() const { return swapWaits_; }
  bool fullscreen() const;
  void SetFullscreen(bool on);
  void SetScreenSaverAllowed(bool allowed);

  // Binds this frame's framebuffer at renderSize, sets the viewport and clears it.
  void BeginFrame(glm::ivec2 renderSize);
  unsigned frameFramebuffer() const { return scaled_ ? target_.framebuffer() : 0; }
  glm::ivec2 frameSize() const { return frameSize_; }
  // Scales an offscreen frame up into the window; nothing to do at full scale.
  void ResolveToWindow();
  // The window's picture as the player will see it (after ResolveToWindow, before Swap).
  CapturedImage ReadWindow() const;
  void Swap();

  std::optional<int> graphicsMemoryMB() const { return graphicsMemoryMB_; }
  const std::string& rendererName() const { return renderer_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  uint32_t id_ = 0;
  bool offscreenDriver_ = false;
  bool swapWaits_ = false;
  bool scaled_ = false;
  glm::ivec2 frameSize_{0, 0};
  FrameTarget target_;
  unsigned vertexArray_ = 0;
  std::optional<int> graphicsMemoryMB_;
  std::string renderer_;
};

}  // namespace engine
