/*
 * Turns the frame's quad list into batches, draws them, and closes the frame with captures and the
 * swap. The renderer exists exactly when there is a window, so a test of either covers both.
 * Drawing relies on the platform system's earlier OnDraw having bound the framebuffer and set
 * frameSize.
 */
#include "engine/platform/Presenter2D.h"

#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/GlRenderer2D.h"
#include "engine/platform/GlWindow.h"

namespace engine {

Presenter2D::Presenter2D(std::shared_ptr<GlWindow> window, ScreenshotOptions screenshot)
    : window_(std::move(window)), screenshot_(std::move(screenshot)) {
  // Needs the GL context, which GlWindow::Open left current.
  if (window_) renderer_ = std::make_unique<GlRenderer2D>();
  if (!window_ && !screenshot_.path.empty())
    Log::Warning("a headless run draws nothing to take a screenshot of");
}

// The renderer's GL objects go before the window that holds their context.
Presenter2D::~Presenter2D() { renderer_.reset(); }

size_t Presenter2D::cachedTextureCount() const { return renderer_ ? renderer_->cachedTextureCount() : 0; }
uint64_t Presenter2D::textureUploadCount() const { return renderer_ ? renderer_->uploadCount() : 0; }

void Presenter2D::OnDraw() {
  // The engine empties the list as drawing begins; what is left after this frame stays readable.
  if (!renderer_) return;
  // batches_ is a member so that the batch and quad counts can be read after the pass.
  BuildBatches(DrawList2D::Frame().quads(), batches_);
  renderer_->Draw(batches_, window_->frameSize());
}

void Presenter2D::OnFrameEnd() {
  if (!window_) return;
  const uint64_t frame = Time::frameCount();
  const bool timed = !screenshot_.path.empty() && frame == static_cast<uint64_t>(screenshot_.frame);
  const bool key = Input::GetKeyDown(Key::F12);
  // Has to come before ReadWindow, which reads the window and not the offscreen target.
  window_->ResolveToWindow();
  if (timed || key || captureRequested_) {
    // One read serves all three kinds of request, even when they fall on the same frame.
    CapturedImage image = window_->ReadWindow();
    if (timed && WritePng(screenshot_.path, image))
      Log::Info("screenshot written to {}", screenshot_.path.string());
    if (key) {
      const std::filesystem::path file =
          DataFolder::Path() / ("screenshot-" + std::to_string(frame) + ".png");
      if (WritePng(file, image)) Log::Info("screenshot written to {}", file.string());
    }
    if (captureRequested_) {
      // Moves the image away, so the file writes have to come first.
      lastCapture_ = std::move(image);
      captureRequested_ = false;
    }
    // Also reached when the write failed, so the run still ends.
    if (timed && screenshot_.quitAfter) Engine::Get().RequestQuit();
  }
  renderer_->DropDestroyedTextures();
  window_->Swap();
}

}  // namespace engine
