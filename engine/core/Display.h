#pragma once
// Size of the drawable area in pixels and its dpi. The platform layer sets it from the window
// (times the render scale); headless runs keep the default or set their own.

namespace engine {

class Display {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void Set(int width, int height, float dpi = 96.0f) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    dpi_ = dpi > 0 ? dpi : 96.0f;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96.0f;
};

}  // namespace engine
