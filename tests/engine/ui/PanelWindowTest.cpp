// Runs under Xvfb: a panel with an image and a text, drawn by the UI and presented in a real
// window, read back pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/harness/Harness.h"
#include "engine/platform/CapturedImage.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

// SDL's video brings up libdbus, which keeps a buffer until process end; not the game's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace engine;

// SDL's video stays up for the whole process, as in the game: shutting it down would unload the GL
// driver and leave its last allocations unreachable, which the leak checker would report.
class KeepVideoUp : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
};
[[maybe_unused]] ::testing::Environment* const kKeepVideoUp =
    ::testing::AddGlobalTestEnvironment(new KeepVideoUp);

int Brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }

TEST(PanelWindowTest, ImageAndTextLandWhereTheLayoutPutsThem) {
  Harness h;
  PlatformOptions o;
  o.headless = false;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  auto installed = InstallPlatform(h.engine(), o);
  UiSystem::Install(h.engine());

  Canvas* canvas = MakeCanvas("Panel", CanvasOrder::Panels);
  Transform* root = &canvas->transform();
  MakeImage("Backdrop", root, {0, 0}, {1280, 720}, {0.1f, 0.1f, 0.15f, 1});
  MakeImage("Swatch", root, {-300, 0}, {200, 200}, {0, 1, 0, 1});
  Text* label = MakeText("Label", root, "I", 200, {300, 0}, {400, 300});
  label->color = {1, 1, 1, 1};
  label->alignment = TextAnchor::MiddleCenter;

  installed.presenter->RequestCapture();
  h.Step(2);
  ASSERT_TRUE(installed.presenter->lastCapture().has_value());
  const CapturedImage& image = *installed.presenter->lastCapture();
  WritePng("ui-panel-window-test.png", image);  // kept in the build folder to look at

  // The swatch: centre and just inside its corners green, just outside the backdrop.
  for (glm::ivec2 p : {glm::ivec2{340, 360}, glm::ivec2{245, 265}, glm::ivec2{435, 455}}) {
    const glm::u8vec4 c = image.PixelFromBottom(p.x, p.y);
    EXPECT_GT(c.g, 230) << p.x << "," << p.y;
    EXPECT_LT(c.r, 20) << p.x << "," << p.y;
  }
  EXPECT_LT(Brightness(image.PixelFromBottom(230, 360)), 120);

  // The glyph: a bright vertical stroke through the text's centre, backdrop beside it.
  int brightInStroke = 0;
  for (int y = 300; y <= 420; y += 10) {
    int best = 0;
    for (int x = 930; x <= 950; ++x) best = std::max(best, Brightness(image.PixelFromBottom(x, y)));
    if (best > 600) ++brightInStroke;
  }
  EXPECT_GE(brightInStroke, 10);
  EXPECT_LT(Brightness(image.PixelFromBottom(1060, 360)), 120);
  EXPECT_LT(Brightness(image.PixelFromBottom(820, 360)), 120);
}

}  // namespace
