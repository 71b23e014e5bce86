/*
 * Checks the static classes through which game code reaches the platform: Application, Screen,
 * Display, QualitySettings and SystemInfo, and the presenter's behaviour in a headless run. Each
 * test creates a Harness, which owns an engine, and then calls InstallPlatform on it; the static
 * calls work on that installed platform. Options such as window size or URL launcher have to be
 * filled in before the installation. Where a test needs frames to pass, it calls Step on the
 * harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildInfo.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Display.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

using namespace engine;

namespace {

TEST(ApplicationTest, BuildFactsAndQuit) {
  Harness h;
  InstallPlatform(h.engine());
  EXPECT_EQ(Application::version(), build::kVersion);
  EXPECT_EQ(Application::productName(), build::kProductName);
  EXPECT_EQ(Application::persistentDataPath(), DataFolder::Path());
  EXPECT_TRUE(Application::isHeadless());
  // -1 means the game has set no target of its own.
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_FALSE(h.engine().quitRequested());
  // Quit only leaves a request on the engine; the call returns and the test goes on.
  Application::Quit();
  EXPECT_TRUE(h.engine().quitRequested());
}

TEST(ApplicationTest, OpensOnlyWebAndMailAddressesAndRecordsThem) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is matched without regard to case, a web address needs a host after its slashes,
  // and a percent sign needs two hex digits: %20 passes, %zz does not. A semicolon alone is
  // accepted, but a space, a quote or a line break refuses the address.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.example.game", true},
      {"HTTP://example.com/a;b=c", true},
      {"mailto:support@example.com?subject=Hi%20there", true},
      {"file:///etc/passwd", false},
      {"; rm -rf ~", false},
      {"https://example.com/; rm -rf ~", false},  // spaces never belong in an address
      {"https://example.com/$(reboot)`id`", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/line\nbreak", false},
      {"-h", false},  // would be an option of the opener
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.com/%zz", false},
      {"", false},
  };
  Harness h;
  std::vector<std::string> launched;
  PlatformOptions options;
  // Stands in for the system's opener and notes what it is handed, so nothing is opened during the
  // test.
  options.urlLauncher = [&](std::string_view url) {
    launched.emplace_back(url);
    return true;
  };
  InstallPlatform(h.engine(), options);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
    if (c.accepted) expected.emplace_back(c.url);
  }
  // Addresses are kept in call order and letter for letter, so the upper-case HTTP must come back
  // unchanged.
  EXPECT_EQ(Application::openedURLs(), expected);
  EXPECT_EQ(launched, expected);  // a refused address never reaches the opener
  EXPECT_TRUE(h.log().HasFragment("refused to open 'file:///etc/passwd'"));
}

TEST(ApplicationTest, HeadlessRunsRecordWithoutOpeningAndNeedThePlatform) {
  Harness h;
  EXPECT_FALSE(Application::OpenURL("https://example.com"));  // nothing installed yet
  EXPECT_TRUE(h.log().HasFragment("needs the platform"));
  InstallPlatform(h.engine());
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  // Only the second call is listed; the one made before the installation left no record. Without a
  // launcher a headless run still reports success.
  EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://example.com"});
}

class FocusProbe : public Behaviour {
 public:
  // Keeps each notification in order, so a test can tell a repeated one from a missing one.
  void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
  std::vector<bool> heard;
};

TEST(ApplicationTest, SimulatedFocusReachesBehavioursInTheInputPhase) {
  Harness h;
  InstallPlatform(h.engine());
  auto* probe = GameObject::Create("probe")->AddComponent<FocusProbe>();
  auto* off = GameObject::Create("off")->AddComponent<FocusProbe>();
  // An inactive object must hear nothing, which the last line of the test checks.
  off->gameObject().SetActive(false);
  EXPECT_TRUE(Application::isFocused());

  Application::SimulateFocus(false);
  EXPECT_TRUE(probe->heard.empty());  // delivered with the next frame's input
  h.Step();
  EXPECT_EQ(probe->heard, std::vector<bool>{false});
  EXPECT_FALSE(Application::isFocused());

  // Focus is already lost, so the first call must add nothing. The step below delivers a single
  // true.
  Application::SimulateFocus(false);  // no change, no news
  Application::SimulateFocus(true);
  h.Step();
  EXPECT_EQ(probe->heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(off->heard.empty());
}

TEST(ScreenTest, SetResolutionScalesTheDisplayAndFollowsTheWindow) {
  Harness h;
  PlatformOptions options;
  options.width = 1600;
  options.height = 900;
  // The result is kept here only to read the platform's render size further down.
  auto installed = InstallPlatform(h.engine(), options);
  EXPECT_EQ(Display::width(), 1600);
  EXPECT_EQ(Display::height(), 900);
  // What the game's resolution scaler asks for: three quarters of the current resolution.
  const Resolution full = Screen::currentResolution();
  // 0.75 * 1600 = 1200 and 0.75 * 900 = 675. This changes the size the game renders at, while
  // currentResolution keeps reporting the window, so asking for three quarters again would not
  // shrink the picture further.
  Screen::SetResolution(static_cast<int>(0.75 * full.width), static_cast<int>(0.75 * full.height), true);
  EXPECT_EQ(Screen::width(), 1200);
  EXPECT_EQ(Screen::height(), 675);
  EXPECT_EQ(Display::width(), 1200);
  EXPECT_EQ(installed.platform->renderSize(), glm::ivec2(1200, 675));
  EXPECT_EQ(Screen::currentResolution(), (Resolution{1600, 900}));  // the window keeps its size
  EXPECT_FALSE(Screen::fullScreen());  // the flag does not switch the window mode

  // A width of zero is refused with a log message, and the earlier width stays in force.
  Screen::SetResolution(0, 720, false);
  EXPECT_EQ(Display::width(), 1200);
  EXPECT_TRUE(h.log().HasFragment("refused"));

  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

TEST(ScreenTest, DisplayReturnsToItsDefaultWhenThePlatformGoes) {
  {
    // The inner block ends the harness, and the platform with it, before the checks below.
    // InstallPlatform's result is dropped at once, yet the 800 still holds, so the platform does
    // not depend on it.
    Harness h;
    PlatformOptions options;
    options.width = 800;
    options.height = 600;
    InstallPlatform(h.engine(), options);
    EXPECT_EQ(Display::width(), 800);
  }
  EXPECT_EQ(Display::width(), 1280);
  EXPECT_EQ(Display::height(), 720);
}

TEST(QualitySettingsTest, SwitchingNotifiesListenersOfChangesOnly) {
  Harness h;
  InstallPlatform(h.engine());
  // A level is an index into this list, so High is 2 and also the starting level.
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::High);

  std::vector<std::pair<int, bool>> heard;
  auto sub =
      QualitySettings::AddListener([&](int level, bool expensive) { heard.emplace_back(level, expensive); });
  QualitySettings::SetQualityLevel(0, true);
  QualitySettings::SetQualityLevel(0, true);  // unchanged
  QualitySettings::SetQualityLevel(1, false);
  // 7 becomes 2. The second argument is left out, and the listener hears true for it, as the last
  // pair below shows.
  QualitySettings::SetQualityLevel(7);  // clamped to High
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::High);
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, true}}));

  sub.Reset();
  // Going from 2 to 0 is a real change, so the unchanged count shows that the listener is gone,
  // not that the call was skipped as a repeat.
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(heard.size(), 3u);
}

TEST(QualitySettingsTest, ListenerMayUnsubscribeAnotherWhileNotified) {
  Harness h;
  InstallPlatform(h.engine());
  int secondCalls = 0;
  // Declared before the first listener because that lambda refers to it, and filled afterwards so
  // that the first listener runs before the second. Cancelling it in the middle of the
  // notification must already keep it from being called.
  QualitySettings::Subscription second;
  auto first = QualitySettings::AddListener([&](int, bool) { second.Reset(); });
  second = QualitySettings::AddListener([&](int, bool) { ++secondCalls; });
  QualitySettings::SetQualityLevel(QualitySettings::Low);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_FALSE(second.active());
}

TEST(SystemInfoTest, MeasuredValuesArePositiveAndOverridable) {
  Harness h;
  PlatformOptions options;
  options.defaultGraphicsMemoryMB = 1536;
  InstallPlatform(h.engine(), options);
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_GT(SystemInfo::processorFrequency(), 0);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1536);  // headless: the driver is never asked
  // Remembers the measured value, to tell later whether an override has touched it.
  const int memory = SystemInfo::systemMemorySize();

  // Fields left out of the initializer count as not overridden. Calls add up: the next one sets
  // only the memory size and keeps the processor value from here.
  SystemInfo::Override({.processorFrequency = 2400, .graphicsMemorySize = 6000});
  EXPECT_EQ(SystemInfo::processorFrequency(), 2400);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 6000);
  EXPECT_EQ(SystemInfo::systemMemorySize(), memory);  // not overridden, still measured
  SystemInfo::Override({.systemMemorySize = 8192});
  EXPECT_EQ(SystemInfo::systemMemorySize(), 8192);
  EXPECT_EQ(SystemInfo::processorFrequency(), 2400);  // earlier override kept
  SystemInfo::ClearOverrides();
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1536);
  EXPECT_EQ(SystemInfo::systemMemorySize(), memory);
}

TEST(PresenterTest, HeadlessRunsKeepOnlyTheLastFramesQuads) {
  Harness h;
  auto installed = InstallPlatform(h.engine());
  struct Painter : Behaviour {
    // Adds one quad per frame, so three steps would leave three if the list were not emptied
    // between frames.
    void OnGUI() override { DrawList2D::Frame().Add({{0, 0, 10, 10}}); }
  };
  GameObject::Create("painter")->AddComponent<Painter>();
  h.Step(3);
  EXPECT_EQ(DrawList2D::Frame().quads().size(), 1u);  // readable after the frame, never growing
  EXPECT_EQ(installed.presenter->cachedTextureCount(), 0u);
}

}  // namespace
