/*
 * Manages a pixel buffer of four bytes per pixel and raises version_ on each Resize or Fill.
 */
#include "engine/core/Texture2D.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D(int width, int height, std::string name) : name_(std::move(name)) {
  Resize(width, height);
}

Texture2D::Texture2D(int width, int height, std::string name, GpuOnly)
    : width_(std::max(0, width)), height_(std::max(0, height)), name_(std::move(name)), gpuOnly_(true) {}

void Texture2D::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Widening before the multiplication avoids int overflow, and assign zeroes everything, so old
  // content is lost.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  ++version_;
}

void Texture2D::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Written as i + 3 because size() - 3 would wrap around on an empty buffer.
  for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
    pixels_[i] = r;
    pixels_[i + 1] = g;
    pixels_[i + 2] = b;
    pixels_[i + 3] = a;
  }
  ++version_;
}

}  // namespace engine
