#pragma once
// Devices the game is tried on: the screen size and dpi the platform reports for each.

#include <cmath>
#include <string_view>

namespace testing_support {

struct DevicePreset {
  std::string_view name;
  int width = 1280;
  int height = 720;
  float diagonalInches = 0;  // 0: a desktop monitor at 96 dpi
  float dpi() const {
    if (diagonalInches <= 0) return 96.0f;
    return std::sqrt(static_cast<float>(width * width + height * height)) / diagonalInches;
  }
};

inline constexpr DevicePreset kDesktop{"desktop", 1280, 720, 0};
inline constexpr DevicePreset kPhone6{"phone 6\"", 1080, 2400, 6.0f};
inline constexpr DevicePreset kTablet8{"tablet 8\"", 1920, 1200, 8.0f};
inline constexpr DevicePreset kTablet7{"tablet 7\"", 2400, 1080, 7.0f};

}  // namespace testing_support
