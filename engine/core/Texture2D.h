#pragma once
// A picture in memory (RGBA8, rows from the top). The renderers upload it when its version moves;
// UI images, the font atlas, downloaded promotion pictures and materials all share this type.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Texture2D : public Object {
 public:
  Texture2D() = default;
  Texture2D(int width, int height, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // width * height * 4 bytes, row 0 at the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() {
    ++version_;
    return pixels_;
  }
  void Resize(int width, int height);
  void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Bumped on every change; renderers re-upload when it differs from what they hold.
  uint64_t version() const { return version_; }

  // A texture the GPU draws into (a camera's render texture) keeps no pixels here: it has a size
  // and, once the world renderer has made it, the GL name the other passes sample. Its rows run
  // from the bottom, as GL leaves them.
  bool gpuOnly() const { return gpuOnly_; }
  unsigned nativeTexture() const { return nativeTexture_; }
  // GPU bookkeeping, not a change of the picture: callable on a shared const texture.
  void SetNativeTexture(unsigned name) const { nativeTexture_ = name; }

 protected:
  // Size only, no pixels.
  struct GpuOnly {};
  Texture2D(int width, int height, std::string name, GpuOnly);

 private:
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  bool gpuOnly_ = false;
  mutable unsigned nativeTexture_ = 0;
};

}  // namespace engine
