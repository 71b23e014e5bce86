/*
 * Reads single pixels from a captured frame and saves the frame as a PNG, both over top-down rows
 * of four bytes per pixel.
 */
#include "engine/platform/CapturedImage.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

glm::u8vec4 CapturedImage::PixelFromBottom(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // In a 4x3 picture, x = 1 and y = 0 give row 2 and byte offset (2 * 4 + 1) * 4 = 36.
  const size_t row = static_cast<size_t>(height - 1 - y);
  const size_t i = (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool WritePng(const std::filesystem::path& file, const CapturedImage& image) {
  if (image.empty() ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("no picture to write to {}", file.string());
    return false;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  for (size_t p = 0, n = rgb.size() / 3; p < n; ++p) {
    rgb[p * 3] = image.rgba[p * 4];
    rgb[p * 3 + 1] = image.rgba[p * 4 + 1];
    rgb[p * 3 + 2] = image.rgba[p * 4 + 2];
  }
  if (file.has_parent_path()) {
    std::error_code ec;
    // A failure here is not reported by itself; it shows up as a failed write below.
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (!stbi_write_png(file.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)) {
    Log::Error("could not write screenshot {}", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
