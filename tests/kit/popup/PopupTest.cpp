/*
 * Opens message boxes and yes/no dialogs in a headless UI, clicks them by object name and checks
 * callbacks, opened addresses and what lies beneath. Pop-ups go through one PopupQueue, which
 * shows the first and holds the others until it is answered. Addresses pass a check before they
 * reach an opener, and the tests put a recorder in that place so no browser starts. The later
 * tests cover input blocking, a stopped game clock and a scene load while a pop-up is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "kit/popup/MessageBox.h"
#include "kit/popup/PopupQueue.h"
#include "kit/popup/PopupUrl.h"
#include "kit/popup/YesNoDialog.h"

namespace {
namespace uitest = engine::uitest;

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    // A fixed size keeps the layout, and so the pointer positions used below, the same on any
    // machine.
    engine::Display::Set(1280, 720);
    engine::UiSystem::Install(h.engine());
  }
  // The default opener outlives a test, and a Recorder left there would point into a destroyed
  // fixture. This body runs before the members are destroyed, so the opener is gone first.
  ~PopupTest() override { kit::SetDefaultPopupUrlOpener(nullptr); }

  // The returned opener captures the fixture and appends to its list, so it must not be called
  // after the test ends. Returning true reports the address as opened.
  kit::UrlOpener Recorder() {
    return [this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    };
  }

  engine::Harness h;
  std::vector<std::string> opened;
};

TEST_F(PopupTest, EachButtonRunsItsOwnCallbackAndTheAddressOpensOnlyOnYes) {
  // The three numbers are how often each callback must have run after one click on the named
  // button, and the list is what must have reached the opener.
  struct Case {
    const char* name;
    bool yesNo;
    const char* url;
    const char* click;
    int ok, yes, no;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"message box OK", false, "", "PopupOk", 1, 0, 0, {}},
      {"yes opens the address",
       true,
       "https://example.org/app",
       "PopupYes",
       0,
       1,
       0,
       {"https://example.org/app"}},
      {"no opens nothing", true, "https://example.org/app", "PopupNo", 0, 0, 1, {}},
      {"yes without an address", true, "", "PopupYes", 0, 1, 0, {}},
      // The player still said yes; only the address is refused.
      {"yes with a local file", true, "file:///etc/passwd", "PopupYes", 0, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture, so an address from the previous case would otherwise count
    // here.
    opened.clear();
    int ok = 0, yes = 0, no = 0;
    if (c.yesNo) {
      kit::YesNoDialog("Rate us", "Do you like it?", "Sure", "Later")
          .SetUrl(c.url)
          .SetUrlOpener(Recorder())
          .OnYes([&] { ++yes; })
          .OnNo([&] { ++no; })
          .Show();
      EXPECT_EQ(uitest::ReadText("PopupYes"), "Sure");
      EXPECT_EQ(uitest::ReadText("PopupNo"), "Later");
    } else {
      kit::MessageBox::Show("Attention", "Watch the full ad.", [&] { ++ok; });
      // No label was passed, so this is the default one.
      EXPECT_EQ(uitest::ReadText("PopupOk"), "OK");
    }
    EXPECT_TRUE(uitest::IsShown("Popup"));
    EXPECT_EQ(uitest::ReadText("PopupTitle"), c.yesNo ? "Rate us" : "Attention");

    ASSERT_TRUE(uitest::ClickButton(c.click));
    h.Step();
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(opened, c.opened);
    EXPECT_FALSE(uitest::IsShown("Popup"));
    EXPECT_FALSE(kit::PopupQueue::Find()->showing());
    // Answered once: the button is gone, a second click reaches nothing.
    EXPECT_FALSE(uitest::ClickButton(c.click));
    // Checked after the second click attempt, so a callback that ran twice would show up as 2.
    EXPECT_EQ(ok + yes + no, 1);
  }
}

TEST(PopupUrlTest, OnlyWebAddressesReachTheOpener) {
  // The rule itself is the engine's (its table is in the UrlCheck tests); here: that a pop-up
  // applies it, and that mailto, which the system opener accepts, does not leave a pop-up.
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme matches in any letter case, but a web scheme is not enough: an address with no
  // host, with a quote or space in it, or with a leading space is refused as well.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"http://?a", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.org", false},
      {"market://details?id=x", false},
      {"https://example.org/\"; rm -rf ~", false},
      {" https://example.org", false},
  };
  engine::Harness h;
  std::vector<std::string> opened;
  // It accepts whatever it is given, so a false result from OpenPopupUrl can only come from the
  // check before it.
  const kit::UrlOpener recorder = [&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(kit::OpenPopupUrl(c.url, recorder), c.openable) << c.url;
    // The return value alone could hide a call that should not have happened, so the recorder is
    // counted too.
    EXPECT_EQ(opened.size(), c.openable ? 1u : 0u) << c.url;
  }
}

TEST_F(PopupTest, WithoutItsOwnOpenerADialogUsesTheDefaultOneAndRefusesWithNone) {
  // The pass with a default runs first, so the second also shows that an empty opener replaces the
  // one set before.
  for (bool withDefault : {true, false}) {
    SCOPED_TRACE(withDefault ? "default set" : "no default");
    opened.clear();
    // Without this the second pass could not be told from the first by its log.
    h.log().Clear();
    kit::SetDefaultPopupUrlOpener(withDefault ? Recorder() : kit::UrlOpener{});
    kit::YesNoDialog("Update", "A new version is out.").SetUrl("https://example.org/get").Show();
    ASSERT_TRUE(uitest::ClickButton("PopupYes"));
    // There is no step after the click: the address is opened while the click is handled.
    EXPECT_EQ(opened,
              withDefault ? std::vector<std::string>{"https://example.org/get"} : std::vector<std::string>{});
    EXPECT_EQ(h.log().HasFragment("no address opener is set"), !withDefault);
  }
}

TEST_F(PopupTest, QueuedPopupsShowOneAtATimeInOrder) {
  std::vector<std::string> answers;
  // Only this one shows at once; Second and Third queue behind it before anything is clicked. Its
  // callback runs on the first click, when those two are already waiting, so Fourth lands at the
  // end.
  kit::MessageBox::Show("First", "one", [&] {
    answers.push_back("First");
    // Asked for from a callback: it waits behind those already queued.
    kit::MessageBox::Show("Fourth", "four", [&] { answers.push_back("Fourth"); });
  });
  kit::YesNoDialog("Second", "two").OnNo([&] { answers.push_back("Second:no"); }).Show();
  kit::MessageBox::Show("Third", "three", [&] { answers.push_back("Third"); });

  const char* order[][2] = {
      {"First", "PopupOk"}, {"Second", "PopupNo"}, {"Third", "PopupOk"}, {"Fourth", "PopupOk"}};
  for (const auto& [title, button] : order) {
    SCOPED_TRACE(title);
    h.Step();
    int shown = 0;
    engine::GameObject::Walk(false, [&](engine::GameObject& go) {
      if (go.name() == "Popup" && uitest::IsShown("Popup")) ++shown;
      return true;
    });
    // The count catches a queued pop-up that is built early as well as one that stays after its
    // answer.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(uitest::ReadText("PopupTitle"), title);
    ASSERT_TRUE(uitest::ClickButton(button));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"First", "Second:no", "Third", "Fourth"}));
  EXPECT_FALSE(kit::PopupQueue::Find()->showing());
  EXPECT_EQ(kit::PopupQueue::Find()->waiting(), 0u);
}

// The second frame, with the key up, is what lets a following call count as a new press.
void PressReturn(engine::Harness& h) {
  engine::Input::SetKey(engine::Key::Return, true);
  h.Step();
  engine::Input::SetKey(engine::Key::Return, false);
  h.Step();
}

TEST_F(PopupTest, APopupTakesTheClicksAndKeysMeantForTheUiBelowIt) {
  // The pop-up has to cover an ordinary panel and also a canvas in the band for network ads.
  for (int band : {engine::CanvasOrder::Panels, engine::CanvasOrder::NetworkAds}) {
    SCOPED_TRACE(band);
    engine::Canvas* panel = engine::MakeCanvas("Menu", band);
    // In a corner, clear of the pop-up's panel: only the shade stands between it and the pointer.
    engine::Button* under = engine::MakeButton("Under", &panel->transform(), {-540, 300}, {160, 60}, "Under");
    int clicks = 0;
    under->onClick.AddListener([&] { ++clicks; });
    const glm::vec2 centre = uitest::ScreenRect("Under")->center();
    // Focus goes to the button before the pop-up opens. The first press proves that Return reaches
    // it, so the unchanged count later shows blocking and not a key that never worked.
    engine::UiSystem::Current()->events().SetSelected(under);
    PressReturn(h);
    ASSERT_EQ(clicks, 1) << "Return submits the focused button while nothing covers it";

    kit::MessageBox::Show("Attention", "Blocking.");
    EXPECT_EQ(uitest::WhyNotClickable("Under"), "'Under' is covered by 'PopupBlocker' at its centre");
    // Raw pointer events at the button's centre, because the point is to see where a real click
    // lands.
    uitest::PointerDown(centre);
    uitest::PointerUp(centre);
    PressReturn(h);
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(uitest::ClickButton("PopupOk"));
    // Once the pop-up is answered the button must be reachable again, which takes the count from 1
    // to 2.
    ASSERT_TRUE(uitest::ClickButton("Under"));
    EXPECT_EQ(clicks, 2);
    // Removed before the next pass, which makes another "Under" and looks it up by name.
    engine::Destroy(&panel->gameObject());
    h.Step();
  }
}

// Counts its frames and runs two waits of half a second, one on game time and one on real time, so
// a test can tell which clocks kept running.
class Ticker : public engine::Behaviour {
 public:
  int frames = 0;
  bool scaledDone = false;
  bool realtimeDone = false;
  void Start() override {
    StartCoroutine(Scaled());
    StartCoroutine(Realtime());
  }
  void Update() override { ++frames; }

 private:
  engine::Coroutine Scaled() {
    co_await engine::WaitForSeconds{0.5f};
    scaledDone = true;
  }
  engine::Coroutine Realtime() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    realtimeDone = true;
  }
};

TEST_F(PopupTest, TheGameKeepsRunningWhileAPopupIsOpen) {
  // Game speed as it stands while an ad is up, and as in normal play.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    h.SetTimeScale(timeScale);
    auto* ticker = engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    kit::YesNoDialog("Question", "Still there?").Show();
    h.StepSeconds(1.0);
    EXPECT_TRUE(uitest::IsShown("PopupYes"));
    // One second at 60 frames a second, with one frame of slack.
    EXPECT_GE(ticker->frames, 59);
    EXPECT_TRUE(ticker->realtimeDone);
    // At speed zero game time stands still, so the scaled wait must still be pending after a whole
    // second.
    EXPECT_EQ(ticker->scaledDone, timeScale > 0);
    // Answered so that the next pass's dialog shows at once instead of queueing behind this one.
    ASSERT_TRUE(uitest::ClickButton("PopupYes"));
  }
}

TEST_F(PopupTest, AnOpenPopupSurvivesASceneLoad) {
  h.RegisterScene("MainMenu", [] { engine::GameObject::Create("MenuRoot"); });
  engine::GameObject::Create("OldSceneObject");
  int ok = 0;
  kit::MessageBox::Show("Saving", "Do not switch off.", [&] { ++ok; });
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  // Proves that the load really cleared the old scene; otherwise a surviving pop-up would show
  // nothing.
  ASSERT_EQ(h.Find("OldSceneObject"), nullptr);
  EXPECT_TRUE(uitest::IsShown("PopupOk"));
  ASSERT_TRUE(uitest::ClickButton("PopupOk"));
  // The callback has to survive along with the window, not just the picture of it.
  EXPECT_EQ(ok, 1);
}

}  // namespace
