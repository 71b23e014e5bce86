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

 private:
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
