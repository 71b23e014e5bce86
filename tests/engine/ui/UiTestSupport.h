#pragma once
// Shared set-up of the UI tests: a headless engine with the UI system installed on a 1280x720
// display, and small readers of the frame's 2D list.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Display.h"
#include "engine/core/DrawList2D.h"
#include "engine/harness/Harness.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace ui_test_support {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine::Display::Set(1280, 720);
    ui = &engine::UiSystem::Install(h.engine());
  }
  ~UiTest() override { engine::Display::Set(1280, 720); }

  engine::Harness h;
  engine::UiSystem* ui = nullptr;
};

inline engine::UiRect RectOf(const engine::Quad2D& q) { return {q.rect.x, q.rect.y, q.rect.z, q.rect.w}; }

// Quads of the last drawn frame that use the given texture (null: plain colour).
inline std::vector<engine::Quad2D> QuadsWithTexture(const engine::Texture2D* texture) {
  std::vector<engine::Quad2D> out;
  for (const engine::Quad2D& q : engine::DrawList2D::Frame().quads()) {
    if (q.texture == texture) out.push_back(q);
  }
  return out;
}

}  // namespace ui_test_support
