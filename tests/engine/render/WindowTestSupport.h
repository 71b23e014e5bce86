/*
 * Each test gets its own engine, window and renderer, builds a scene, then calls Capture to step
 * the engine and take the presented picture. At turns a camera's screen point into that picture's
 * colour, and Brightness reduces the colour to one number for comparisons.
 */
#pragma once
// The window tests' fixture: a 1280x720 window on Xvfb with the GL world renderer, and readers
// of the presented frame.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/harness/Harness.h"
#include "engine/platform/CapturedImage.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Presenter2D.h"
#include "engine/render/InstallRender.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {

inline PlatformOptions Windowed() {
  PlatformOptions o;
  o.headless = false;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  return o;
}

// Fractions of a pixel are cut off, rows count from the bottom, and depth and alpha are dropped.
inline glm::ivec3 At(const CapturedImage& image, const glm::vec3& screen) {
  return glm::ivec3(
      glm::ivec4(image.PixelFromBottom(static_cast<int>(screen.x), static_cast<int>(screen.y))));
}

// Runs from 0 for black to 765 for white with 8-bit channels.
inline int Brightness(const glm::ivec3& c) { return c.r + c.g + c.b; }

class WindowRender : public ::testing::Test {
 protected:
  WindowRender()
      : platform(InstallPlatform(h.engine(), Windowed())), rs(InstallRender(h.engine(), RenderMode::Gl)) {}

  CapturedImage Capture() {
    h.Step(2);
    // The request must come before the step whose frame it is to catch.
    platform.presenter->RequestCapture();
    h.Step();
    // With no capture the image is empty, so tests check empty() before reading pixels.
    return platform.presenter->lastCapture().value_or(CapturedImage{});
  }

  // Declared first because the platform and the renderer are both built from its engine; members
  // initialise in this order and are destroyed in reverse.
  Harness h;
  InstalledPlatform platform;
  RenderSystem& rs;
};

}  // namespace engine::test
