#pragma once
// A captured frame: RGBA8, rows from the top (as PNG files and Texture2D hold them).

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct CapturedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at x, y counted from the bottom-left, as the 2D pass places quads.
  glm::u8vec4 PixelFromBottom(int x, int y) const;
};

// Writes an opaque PNG (alpha dropped); false (logged) when the file could not be written.
bool WritePng(const std::filesystem::path& file, const CapturedImage& image);

}  // namespace engine
