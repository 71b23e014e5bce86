/*
 * Tests the building blocks of the panels at two levels. The motion curves, screen matching and
 * icon pictures are checked by calling plain functions with numbers. Buttons, overlays and labels
 * are built as real objects on a 1280 by 720 display and then clicked, read and measured through
 * the UI test helpers. A frame is stepped between building a panel and clicking or measuring it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "content/ui/LoadingProgress.h"
#include "content/ui/PanelKit.h"
#include "content/ui/ScreenFit.h"
#include "content/ui/Shapes.h"
#include "content/ui/Tween.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Texture2D.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"

namespace ui = content::ui;

namespace {

// Gives each UI test a harness with the UI system installed and a fixed 1280 by 720 display. The
// harness is a member, so it exists by the time the constructor body installs the UI on its
// engine. The display size is static and outlives the fixture, which is why the destructor sets it
// again.
class PanelKit : public ::testing::Test {
 protected:
  PanelKit() {
    engine::Display::Set(1280, 720);
    engine::UiSystem::Install(h.engine());
  }
  ~PanelKit() override { engine::Display::Set(1280, 720); }
  engine::Harness h;
};

// A click receiver that lives on a game object, so a test can destroy it while a button still
// refers to it.
struct Counter : engine::Behaviour {
  int clicks = 0;
  void Hit() { ++clicks; }
};

TEST(PanelKitMotion, TweensAndTheLoadingBarMoveAsDesigned) {
  struct Case {
    ui::TweenKind kind;
    float t, duration, amplitude, delay, expected;
  };
  // A delay is taken off the time first: FadeIn at 0.5 with delay 0.25 has run 0.25 of its 1
  // second, and PopIn at 0.3 with delay 0.5 has not begun. Pulse peaks a quarter of the way
  // through, 1 + 0.1 = 1.1, and Bob is at its lowest at three quarters, -8. PopIn and FadeIn stay
  // at 1 once their time is over.
  const Case cases[] = {
      {ui::TweenKind::PopIn, 0.0f, 0.4f, 0, 0, 0.0f},
      {ui::TweenKind::PopIn, 0.4f, 0.4f, 0, 0, 1.0f},
      {ui::TweenKind::PopIn, 0.3f, 0.4f, 0, 0.5f, 0.0f},
      {ui::TweenKind::PopIn, 9.0f, 0.4f, 0, 0, 1.0f},
      {ui::TweenKind::Pulse, 0.25f, 1.0f, 0.1f, 0, 1.1f},
      {ui::TweenKind::Bob, 0.75f, 1.0f, 8, 0, -8.0f},
      {ui::TweenKind::Spin, 2.0f, 1.0f, 1, 0, -2.0f},
      {ui::TweenKind::FadeIn, 0.5f, 1.0f, 0, 0.25f, 0.25f},
      {ui::TweenKind::FadeIn, 3.0f, 1.0f, 0, 0, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ui::TweenValue(c.kind, c.t, c.duration, c.amplitude, c.delay), c.expected, 1e-4f)
        << static_cast<int>(c.kind) << " at " << c.t;
  }
  // The pop overshoots a little on its way to 1, never more than a sixth.
  float peak = 0;
  for (float t = 0; t <= 0.4f; t += 0.01f)
    peak = std::max(peak, ui::TweenValue(ui::TweenKind::PopIn, t, 0.4f, 0, 0));
  // The lower bound proves that there is an overshoot at all; the upper one sits just above 1 +
  // 1/6, about 1.167.
  EXPECT_GT(peak, 1.02f);
  EXPECT_LT(peak, 1.17f);

  // The loading bar shows something at once, always moves, and never claims to be done.
  float last = -1;
  for (float s = 0; s < 12; s += 0.5f) {
    const float f = ui::LoadingFill(s, 1.6f);
    EXPECT_GT(f, last) << s;
    last = f;
  }
  EXPECT_GT(ui::LoadingFill(0, 1.6f), 0.0f);
  // Even after an hour the bar must stay short of full.
  EXPECT_LT(ui::LoadingFill(3600, 1.6f), 0.97f);
}

TEST(PanelKitMotion, EveryScreenShapeKeepsTheDesignFrameWhole) {
  struct Case {
    int w, h;
    float match;
  };
  // The switch lies between 1.6 and 16:9: 1920x1200 gives 0, while 1280x720, about 1.78, and
  // anything wider here give 1.
  const Case cases[] = {{1280, 720, 1},  {1920, 1080, 1}, {2400, 1080, 1},
                        {1080, 2400, 0}, {1920, 1200, 0}, {800, 800, 0}};
  for (const Case& c : cases) EXPECT_EQ(ui::MatchFor(c.w, c.h), c.match) << c.w << "x" << c.h;
}

TEST(PanelKitMotion, IconsAreDistinctShapesWithSoftEdges) {
  std::set<std::vector<uint8_t>> seen;
  for (int i = 0; i < ui::kIconCount; ++i) {
    const auto tex = ui::IconSprite(static_cast<ui::Icon>(i));
    ASSERT_TRUE(tex) << i;
    EXPECT_EQ(tex, ui::IconSprite(static_cast<ui::Icon>(i))) << "made once";
    int solid = 0, clear = 0, edge = 0;
    const auto& px = tex->pixels();
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits the alpha
    // values alone.
    for (size_t p = 3; p < px.size(); p += 4) {
      if (px[p] == 255)
        ++solid;
      else if (px[p] == 0)
        ++clear;
      else
        ++edge;
    }
    const int total = tex->width() * tex->height();
    // On a picture of 10000 pixels this asks for more than 500 solid ones, and the next check for
    // more than 2000 clear ones.
    EXPECT_GT(solid, total / 20) << "icon " << i << " is nearly empty";
    EXPECT_GT(clear, total / 5) << "icon " << i << " fills its square";
    EXPECT_GT(edge, 0) << "icon " << i << " has hard edges";
    // Shapes are compared by alpha alone, so two icons that differ just in colour count as the
    // same. insert() reports false when an equal shape is already in the set.
    std::vector<uint8_t> alpha;
    for (size_t p = 3; p < px.size(); p += 4) alpha.push_back(px[p]);
    EXPECT_TRUE(seen.insert(alpha).second) << "icon " << i << " looks like another";
  }
}

TEST_F(PanelKit, ButtonsAreNamedClickableAndOutlivedSafely) {
  engine::GameObject* root = ui::MakePanelRoot("Panel");
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  // Made outside the panel, so it can be destroyed later while the buttons live on.
  auto* target = engine::GameObject::Create("Target")->AddComponent<Counter>();
  engine::Button* play =
      ui::MakeButton("Play", body, {0, 0}, {300, 80}, "PLAY", ui::ButtonLook::Primary(ui::Icon::Play));
  ui::OnClick(play, target, &Counter::Hit);
  engine::Button* gear = ui::MakeIconButton("Settings", body, {0, 0}, 70, ui::Icon::Gear);
  ui::Pin(gear->GetComponent<engine::RectTransform>(), {1, 1}, {-20, -20});
  ui::OnClick(gear, target, &Counter::Hit);
  h.Step();

  EXPECT_EQ(engine::uitest::ReadText("Play"), "PLAY");
  ASSERT_TRUE(engine::uitest::ClickButton("Play"));
  ASSERT_TRUE(engine::uitest::ClickButton("Settings")) << "decoration must not cover the button";
  EXPECT_EQ(target->clicks, 2);
  const auto corner = engine::uitest::ScreenRect("Settings");
  ASSERT_TRUE(corner);
  // Pinned to the top right corner and moved in by 20: 1280 - 20 = 1260 and 720 - 20 = 700.
  EXPECT_NEAR(corner->xMax(), 1260, 0.5f);
  EXPECT_NEAR(corner->yMax(), 700, 0.5f);

  // Destroyed at once and not at the end of a frame, so the next click meets a handler whose
  // target is already gone.
  engine::DestroyImmediate(&target->gameObject());
  EXPECT_TRUE(engine::uitest::ClickButton("Play")) << "a click after its target is gone does nothing";
}

TEST_F(PanelKit, SharedPiecesStartHiddenAndTheLoadingBarMovesWhileShown) {
  engine::GameObject* root = ui::MakePanelRoot("Panel");
  engine::Transform* body = ui::MakeScreenBody(root);
  engine::GameObject* box = ui::MakeMessageBox(body);
  engine::GameObject* flash = ui::MakeRewardFlash(body);
  engine::GameObject* loading = ui::MakeLoadingOverlay(body);
  h.Step();
  for (engine::GameObject* go : {box, flash, loading}) EXPECT_FALSE(go->activeSelf()) << go->name();
  EXPECT_EQ(box->name(), "DialoguePanel");
  // The box is still hidden here, so its text must be readable without showing it.
  EXPECT_TRUE(engine::uitest::ReadText("DialoguePanel").has_value());

  loading->SetActive(true);
  h.Step();
  auto* bar = loading->transform().Find("Bar")->gameObject().GetComponent<engine::Image>();
  const float early = bar->fillAmount();
  h.StepSeconds(1.0);
  EXPECT_GT(bar->fillAmount(), early);
  EXPECT_TRUE(engine::uitest::IsShown("LoadingText"));
  // It covers the panels and swallows their clicks.
  EXPECT_EQ(loading->GetComponent<engine::Canvas>()->sortingOrder, engine::CanvasOrder::LoadingOverlay);
  // Hiding and showing again must restart the bar. After one frame it has to be back near the
  // early value, not at the level reached after a second.
  loading->SetActive(false);
  loading->SetActive(true);
  h.Step();
  EXPECT_LT(bar->fillAmount(), early + 0.05f) << "each showing starts from an empty bar";
}

}  // namespace

namespace {

// A long name on a narrow card shrinks onto one line; a short one keeps its size; the floor holds.
TEST_F(PanelKit, ALongLabelShrinksOntoOneLineWithinItsWidth) {
  engine::Canvas* canvas = engine::MakeCanvas("Fit", 10);
  struct Case {
    const char* text;
    float width;
    int minSize;
    // Separate flags, because a label can shrink and still not fit: the long name stops at the
    // floor of 16 and stays wider than 60.
    bool shrinks, fits;
  };
  const Case cases[] = {
      {"SAFARI MODE", 220, 16, true, true},
      {"RUSH", 220, 16, false, true},
      {"A NAME FAR TOO LONG FOR ANY SMALL CARD AT ALL", 60, 16, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Text* t =
        ui::MakeLabel("Name", &canvas->transform(), c.text, ui::TextStyle::Heading, {0, 0}, {c.width, 40});
    // Taken from the label itself, so the test does not depend on the size the heading style uses.
    const int before = t->fontSize;
    ui::FitOnOneLine(t, c.width, c.minSize);
    EXPECT_FALSE(t->wrap);
    EXPECT_EQ(t->fontSize < before, c.shrinks);
    EXPECT_EQ(t->preferredWidth() <= c.width, c.fits);
    EXPECT_GE(t->fontSize, c.minSize);
  }
}

}  // namespace
