/*
 * Opens the SDL window and its GL context, picks each frame's framebuffer and hands the finished
 * picture to the display. A frame runs as BeginFrame, the drawing passes, ResolveToWindow, an
 * optional ReadWindow, then Swap. BeginFrame settles scaled_ and frameSize_, and ResolveToWindow
 * relies on both, so neither may change in between. The GL calls assume that the context made
 * current in Open is still current.
 */
#include "engine/platform/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/GraphicsMemory.h"

namespace engine {
namespace {

// Open and the destructor use the same mask, so what is initialised is also what is given back.
constexpr uint32_t kSubsystems = SDL_INIT_VIDEO;
// Sky-blue-ish grey: what shows where the world draws nothing.
constexpr float kClear[4] = {0.56f, 0.66f, 0.74f, 1.0f};

std::string GlString(GLenum name) {
  // glGetString returns null on an error, and a std::string must not be built from null.
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

}  // namespace

std::shared_ptr<GlWindow> GlWindow::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(kSubsystems) != 0)
    throw std::runtime_error(std::string("no video device: ") + SDL_GetError());
  // Created before the window, so a throw further down runs the destructor, which skips whatever
  // is still null and gives the video subsystem back.
  std::shared_ptr<GlWindow> w(new GlWindow());
  // SDL reads these attributes while it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) throw std::runtime_error(std::string("could not open the window: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) throw std::runtime_error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->id_ = SDL_GetWindowID(w->window_);
  // The driver name can be null, which a string_view cannot be built from; it becomes an empty
  // string.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  w->offscreenDriver_ = driver == "offscreen";
  // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
  // The offscreen driver has no display to wait for, whatever it answers.
  if (options.vsync)
    w->swapWaits_ =
        (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) && !w->offscreenDriver_;
  else
    SDL_GL_SetSwapInterval(0);

  // A core context draws nothing without a vertex array bound; one serves every pass.
  glGenVertexArrays(1, &w->vertexArray_);
  glBindVertexArray(w->vertexArray_);
  w->renderer_ = GlString(GL_RENDERER);
  // Only an X11 window can have a GLX context, so the GLX query is left out for other drivers.
  w->graphicsMemoryMB_ = QueryDriverGraphicsMemoryMB(driver == "x11");
  Log::Info("OpenGL {} on {} ({})", GlString(GL_VERSION), w->renderer_, driver);
  return w;
}

GlWindow::~GlWindow() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    // Released by hand because the member's own destructor runs after this body, when the context
    // is already gone.
    target_.Release();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  // SDL counts the users of each subsystem; this returns the one count taken in Open.
  SDL_QuitSubSystem(kSubsystems);
  // SDL keeps its D-Bus link and hints until SDL_Quit; with no subsystem left in use (audio may
  // still be), release them too.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

glm::ivec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Clamped to 1 because PlatformSystem::SetRenderResolution divides by this size.
  return {std::max(1, w), std::max(1, h)};
}

glm::ivec2 GlWindow::pointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {std::max(1, w), std::max(1, h)};
}

float GlWindow::dpi() const {
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // 96 stands in when the display is unknown, the query fails or the answer is not positive.
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 96.0f;
  return ddpi;
}

bool GlWindow::fullscreen() const {
  // The desktop flag contains the bit of plain full screen too, so the test holds for either mode.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::SetFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("could not switch full screen: {}", SDL_GetError());
}

void GlWindow::SetScreenSaverAllowed(bool allowed) {
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void GlWindow::BeginFrame(glm::ivec2 renderSize) {
  const glm::ivec2 window = drawableSize();
  // With a 1920x1080 window, a renderSize of 960x540 goes to the offscreen target and frameSize_
  // becomes 960x540. An equal size never reaches Ensure, and when Ensure returns false the frame
  // is drawn into the window at 1920x1080 instead.
  scaled_ = renderSize != window && target_.Ensure(renderSize);
  if (!scaled_) target_.Release();
  frameSize_ = scaled_ ? renderSize : window;
  // Bound again each frame, so a pass that left another vertex array bound does not affect this
  // one.
  glBindVertexArray(vertexArray_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer());
  glViewport(0, 0, frameSize_.x, frameSize_.y);
  // The 2D pass leaves scissoring on for clipped quads; a clear must cover everything.
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask; with writes left off, the old depth values would survive into
  // this frame.
  glDepthMask(GL_TRUE);
  glClearColor(kClear[0], kClear[1], kClear[2], kClear[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlWindow::ResolveToWindow() {
  if (!scaled_) return;
  const glm::ivec2 window = drawableSize();
  // Scissoring clips blits as well, so a rectangle left by the 2D pass would cut the picture.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied: the window needs no depth for showing the frame, and GL allows linear
  // filtering for colour alone.
  glBlitFramebuffer(0, 0, frameSize_.x, frameSize_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  // Puts reading and drawing both back on the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

CapturedImage GlWindow::ReadWindow() const {
  CapturedImage image;
  const glm::ivec2 size = drawableSize();
  image.width = size.x;
  image.height = size.y;
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(image.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The finished frame is in the back buffer until the swap; afterwards its content is undefined.
  glReadBuffer(GL_BACK);
  // Rows come without padding, as rowBytes assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y) {
    // GL delivers the bottom row first, while the image is stored top row first: at height 3, y =
    // 0 copies from row 2 and y = 2 from row 0.
    const uint8_t* src = bottomUp.data() + static_cast<size_t>(image.height - 1 - y) * rowBytes;
    std::copy(src, src + rowBytes,
              image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes));
  }
  return image;
}

void GlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
  // The offscreen driver's swap does not flush; without this frames pile up unfinished.
  if (offscreenDriver_) glFinish();
}

}  // namespace engine
