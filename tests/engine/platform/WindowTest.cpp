// Runs under Xvfb (llvmpipe): a real window, a real GL context, pixels read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Texture2D.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Application.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

using namespace engine;

// libdbus (which SDL's video brings up) keeps a buffer until dbus_shutdown(), which SDL leaves
// alone on purpose; it is not a leak of the game's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

const glm::ivec3 kBackground{143, 168, 189};

// The game keeps SDL's video up for its whole run; so does this process. Shutting it down between
// tests would unload the GL driver and leave its and D-Bus's last allocations unreachable, which
// the leak checker reports although none of them is ours.
class KeepVideoUp : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
};
// GoogleTest owns environments it is given.
[[maybe_unused]] ::testing::Environment* const kKeepVideoUp =
    ::testing::AddGlobalTestEnvironment(new KeepVideoUp);

PlatformOptions Windowed(int width, int height) {
  PlatformOptions o;
  o.headless = false;
  o.width = width;
  o.height = height;
  o.vsync = false;
  return o;
}

// Appends its quads in every draw phase, where the UI does (between the engine emptying the list
// and the presenter drawing it).
class QuadSource : public EngineSystem {
 public:
  int Priority() const override { return 200; }
  void OnDraw() override {
    for (const Quad2D& q : quads) DrawList2D::Frame().Add(q);
  }
  std::vector<Quad2D> quads;
};

void ExpectColor(const CapturedImage& image, int x, int y, glm::ivec3 expected, const char* what) {
  const glm::ivec3 got = glm::ivec3(glm::ivec4(image.PixelFromBottom(x, y)));
  const glm::ivec3 d = glm::abs(got - expected);
  EXPECT_LE(d.x + d.y + d.z, 6) << what << " at " << x << "," << y << ": got " << got.r << " " << got.g << " "
                                << got.b;
}

void SetTexel(Texture2D& t, int x, int yFromTop, glm::u8vec4 c) {
  auto& px = t.mutablePixels();
  const size_t i =
      (static_cast<size_t>(yFromTop) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
  px[i] = c.r;
  px[i + 1] = c.g;
  px[i + 2] = c.b;
  px[i + 3] = c.a;
}

TEST(WindowTest, DrawsRectanglesTexturesAndClipsAndReadsThemBack) {
  Harness h;
  auto installed = InstallPlatform(h.engine(), Windowed(320, 240));
  Presenter2D& presenter = *installed.presenter;
  ASSERT_FALSE(Application::isHeadless());
  EXPECT_EQ(Display::width(), 320);
  EXPECT_EQ(Display::height(), 240);
  EXPECT_GT(SystemInfo::graphicsMemorySize(), 0);

  // Row 0 is the top: green, blue over yellow, white.
  auto texture = std::make_unique<Texture2D>(2, 2, "quadrants");
  SetTexel(*texture, 0, 0, {0, 255, 0, 255});
  SetTexel(*texture, 1, 0, {0, 0, 255, 255});
  SetTexel(*texture, 0, 1, {255, 255, 0, 255});
  SetTexel(*texture, 1, 1, {255, 255, 255, 255});

  auto* source = h.engine().AddOwnedSystem(std::make_unique<QuadSource>());
  source->quads = {
      {{20, 20, 60, 40}, {0, 0, 1, 1}, {1, 0, 0, 1}},
      {{120, 20, 64, 64}, {0, 0, 1, 1}, {1, 1, 1, 1}, texture.get()},
      {{120, 100, 64, 64}, {0, 0, 1, 1}, {1, 0, 1, 1}, texture.get()},  // tinted magenta
      {{200, 100, 100, 100}, {0, 0, 1, 1}, {0, 0, 1, 1}, nullptr, {220, 120, 40, 40}},
  };
  presenter.RequestCapture();
  h.Step();
  ASSERT_TRUE(presenter.lastCapture().has_value());
  const CapturedImage& image = *presenter.lastCapture();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 240);
  WritePng("platform-window-test.png", image);  // kept in the build folder to look at

  EXPECT_EQ(presenter.lastQuadCount(), 4u);
  EXPECT_EQ(presenter.lastBatchCount(), 3u);  // plain, textured (twice), clipped plain
  ExpectColor(image, 5, 5, kBackground, "background");
  ExpectColor(image, 50, 40, {255, 0, 0}, "red rectangle");
  ExpectColor(image, 81, 40, kBackground, "right of the red rectangle");
  ExpectColor(image, 124, 80, {0, 255, 0}, "texture top-left");
  ExpectColor(image, 180, 80, {0, 0, 255}, "texture top-right");
  ExpectColor(image, 124, 24, {255, 255, 0}, "texture bottom-left");
  ExpectColor(image, 180, 24, {255, 255, 255}, "texture bottom-right");
  ExpectColor(image, 180, 104, {255, 0, 255}, "tinted white texel");
  ExpectColor(image, 124, 104, {255, 0, 0}, "tinted yellow texel");
  ExpectColor(image, 240, 140, {0, 0, 255}, "inside the clip");
  ExpectColor(image, 205, 105, kBackground, "clipped away");
  ExpectColor(image, 290, 190, kBackground, "clipped away");

  // One upload for the texture, none while it stays the same, one when its pixels change.
  EXPECT_EQ(presenter.cachedTextureCount(), 1u);
  EXPECT_EQ(presenter.textureUploadCount(), 1u);
  h.Step();
  EXPECT_EQ(presenter.textureUploadCount(), 1u);
  texture->Fill(255, 0, 0, 255);
  presenter.RequestCapture();
  h.Step();
  EXPECT_EQ(presenter.textureUploadCount(), 2u);
  ExpectColor(*presenter.lastCapture(), 124, 80, {255, 0, 0}, "re-uploaded texture");

  source->quads.clear();
  texture.reset();
  h.Step();
  EXPECT_EQ(presenter.cachedTextureCount(), 0u);
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0) << h.log().Dump();
}

TEST(WindowTest, RenderScaleAndScreenshots) {
  Harness h;
  PlatformOptions o = Windowed(320, 240);
  o.screenshotPath = h.dataFolder() / "timed.png";
  o.screenshotFrame = 3;
  auto installed = InstallPlatform(h.engine(), o);

  Screen::SetResolution(160, 120, true);
  EXPECT_EQ(Display::width(), 160);
  EXPECT_EQ(Display::height(), 120);
  EXPECT_EQ(Screen::currentResolution(), (Resolution{320, 240}));
  auto* source = h.engine().AddOwnedSystem(std::make_unique<QuadSource>());
  source->quads = {{{0, 0, 80, 120}, {0, 0, 1, 1}, {1, 0, 0, 1}}};  // the left half, in render pixels
  installed.presenter->RequestCapture();
  Input::SetKey(Key::F12, true);
  h.Step();
  // Drawn at 160x120, shown scaled up to fill the 320x240 window.
  const CapturedImage& image = *installed.presenter->lastCapture();
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 240);
  ExpectColor(image, 20, 20, {255, 0, 0}, "left half");
  ExpectColor(image, 150, 220, {255, 0, 0}, "left half");
  ExpectColor(image, 170, 20, kBackground, "right half");
  ExpectColor(image, 300, 220, kBackground, "right half");
  EXPECT_TRUE(std::filesystem::exists(h.dataFolder() / "screenshot-1.png"));

  EXPECT_FALSE(h.engine().quitRequested());
  h.Step(2);
  EXPECT_TRUE(std::filesystem::exists(h.dataFolder() / "timed.png"));
  EXPECT_TRUE(h.engine().quitRequested());
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0) << h.log().Dump();
}

class FocusProbe : public Behaviour {
 public:
  void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
  std::vector<bool> heard;
};

TEST(WindowTest, WindowEventsReachTheGame) {
  Harness h;
  auto installed = InstallPlatform(h.engine(), Windowed(320, 240));
  auto* probe = GameObject::Create("probe")->AddComponent<FocusProbe>();
  h.Step();  // whatever the X server said on mapping the window
  probe->heard.clear();
  const uint32_t id = installed.platform->window()->id();
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = 100;
  e.motion.y = 50;
  push(e);
  h.Step();
  EXPECT_EQ(probe->heard, std::vector<bool>{false});
  EXPECT_FALSE(Application::isFocused());
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 189));

  EXPECT_FALSE(h.engine().quitRequested());
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  push(e);
  h.Step();
  EXPECT_TRUE(h.engine().quitRequested());
}

}  // namespace
