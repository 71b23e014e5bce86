#pragma once
// The 2D pass (engine system, priority 1000): draws DrawList2D::Frame() over the world, then at the
// end of the frame takes the screenshots that are due and shows the frame. The engine empties the
// list as each draw phase begins, so headless runs (which draw nothing) do not let it grow.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/platform/Batch2D.h"
#include "engine/platform/CapturedImage.h"

namespace engine {

class GlWindow;
class GlRenderer2D;

struct ScreenshotOptions {
  std::filesystem::path path;  // empty: no timed screenshot
  int frame = 5;               // written at the end of this frame (Time::frameCount)
  bool quitAfter = true;
};

class Presenter2D : public EngineSystem {
 public:
  // `window` null: headless.
  Presenter2D(std::shared_ptr<GlWindow> window, ScreenshotOptions screenshot = {});
  ~Presenter2D() override;
  Presenter2D(const Presenter2D&) = delete;
  Presenter2D& operator=(const Presenter2D&) = delete;

  int Priority() const override { return 1000; }
  void OnDraw() override;
  // Screenshots (timed, F12, requested captures), then the swap.
  void OnFrameEnd() override;

  // Keeps a copy of the next presented frame (the window as shown, scaled up) in lastCapture().
  void RequestCapture() { captureRequested_ = true; }
  const std::optional<CapturedImage>& lastCapture() const { return lastCapture_; }

  // What the last frame's 2D pass cost, and what the texture cache holds.
  size_t lastBatchCount() const { return batches_.batches.size(); }
  size_t lastQuadCount() const { return batches_.vertices.size() / 6; }
  size_t cachedTextureCount() const;
  uint64_t textureUploadCount() const;

 private:
  std::shared_ptr<GlWindow> window_;
  std::unique_ptr<GlRenderer2D> renderer_;
  ScreenshotOptions screenshot_;
  Batches2D batches_;
  bool captureRequested_ = false;
  std::optional<CapturedImage> lastCapture_;
};

}  // namespace engine
