/*
 * Tests the helpers that let a test act on the UI by object name: clicking a button, reading a
 * text and asking whether something is shown. Most of the weight is on refusals. A table of cases
 * changes a working button in one way, and one shared test body checks that ClickButton gives the
 * matching reason, logs it and leaves the listener uncalled. The remaining tests cover duplicate
 * names, hidden or faded texts and a harness without the UI system.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTesting.h"

using namespace engine;
using ui_test_support::UiTest;

namespace {

struct Refusal {
  // Also becomes the GoogleTest case name, so it must be unique within the table and hold just
  // letters, digits and underscores.
  const char* name;
  // Runs once the button is built and before the click. It gets the button and can change it, its
  // panel or whatever lies over it.
  std::function<void(Button* play)> arrange;
  const char* clicked;  // the name asked for
  std::string error;    // empty: the click goes through
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class ClickRefusals : public UiTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ClickRefusals, ClickButtonSaysWhyAPlayerCouldNotClick) {
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
  Button* play = MakeButton("Play", &panel->transform(), {0, 0}, {200, 80}, "PLAY");
  int clicks = 0;
  play->onClick.AddListener([&] { ++clicks; });
  // The test steps no frame between this change and the click, so ClickButton has to take the new
  // state into account itself.
  GetParam().arrange(play);

  const uitest::UiActionResult r = uitest::ClickButton(GetParam().clicked);
  const std::string& want = GetParam().error;
  EXPECT_EQ(r.error, want);
  // The result's truth value and its error text must agree: true exactly when the text is empty.
  EXPECT_EQ(static_cast<bool>(r), want.empty());
  // Counting listener calls shows that a refused click had no effect, which the returned error
  // alone would not prove.
  EXPECT_EQ(clicks, want.empty() ? 1 : 0);
  if (!want.empty()) {
    EXPECT_TRUE(h.log().Has(LogLevel::Error, "ClickButton: " + want));
  }
}

// Looks one level up, so it suits a button placed directly under its canvas object, and must not
// be used after a move such as the one in UnderNoCanvas.
Canvas* PanelOf(Button* b) { return b->transform().parent()->gameObject().GetComponent<Canvas>(); }

INSTANTIATE_TEST_SUITE_P(
    Reasons, ClickRefusals,
    ::testing::Values(
        Refusal{"Clickable", [](Button*) {}, "Play", ""},
        Refusal{"Missing", [](Button*) {}, "Nope", "no object named 'Nope'"},
        Refusal{"NotAButton", [](Button*) {}, "Panel", "'Panel' has no Button"},
        Refusal{"Inactive", [](Button* b) { b->gameObject().SetActive(false); }, "Play",
                "'Play' is inactive"},
        Refusal{"ParentInactive", [](Button* b) { PanelOf(b)->gameObject().SetActive(false); }, "Play",
                "'Play' is inactive"},
        Refusal{"ButtonDisabled", [](Button* b) { b->SetEnabled(false); }, "Play",
                "'Play' has its Button disabled"},
        Refusal{"UnderNoCanvas",
                [](Button* b) { b->transform().SetParent(&GameObject::Create("Loose")->transform(), false); },
                "Play", "'Play' is under no canvas"},
        Refusal{"CanvasDisabled", [](Button* b) { PanelOf(b)->SetEnabled(false); }, "Play",
                "'Play' is on a disabled canvas"},
        Refusal{"FadedOut",
                [](Button* b) { PanelOf(b)->gameObject().AddComponent<CanvasGroup>()->alpha = 0; }, "Play",
                "'Play' is faded out by a canvas group (alpha 0)"},
        Refusal{"OffScreen",
                [](Button* b) {
                  // The centre moves to 640 + 900 = 1540 and the left edge to 1440, so the whole
                  // button lies beyond the 1280 px display.
                  b->GetComponent<RectTransform>()->anchoredPosition = {900, 0};
                },
                "Play", "'Play' is off screen"},
        Refusal{
            "Covered",
            [](Button*) {
              // A canvas in the Overlays order lies above one in Panels, so the stretched image is
              // the first thing a pointer meets at the button's centre.
              Canvas* top = MakeCanvas("Dialog", CanvasOrder::Overlays);
              MakeImage("Shade", &top->transform(), {0, 0}, {0, 0})->GetComponent<RectTransform>()->Stretch();
            },
            "Play", "'Play' is covered by 'Shade' at its centre"},
        Refusal{"NoHitTarget", [](Button* b) { b->GetComponent<Image>()->raycastTarget = false; }, "Play",
                "'Play' takes no pointer hits at its centre"},
        Refusal{"NotInteractable", [](Button* b) { b->interactable = false; }, "Play",
                "'Play' is not interactable"},
        Refusal{"GroupNotInteractable",
                [](Button* b) { PanelOf(b)->gameObject().AddComponent<CanvasGroup>()->interactable = false; },
                "Play", "'Play' is not interactable"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

TEST_F(UiTest, ClickButtonPicksTheShownOneOfSeveralWithTheSameName) {
  Canvas* old = MakeCanvas("Old Panel", CanvasOrder::Panels);
  int oldClicks = 0, newClicks = 0;
  MakeButton("Back", &old->transform(), {0, 0}, {100, 50})->onClick.AddListener([&] { ++oldClicks; });
  // The hidden button was made first, so a lookup that took the first match by name would pick the
  // wrong one.
  old->gameObject().SetActive(false);
  Canvas* current = MakeCanvas("New Panel", CanvasOrder::Panels);
  MakeButton("Back", &current->transform(), {0, 0}, {100, 50})->onClick.AddListener([&] { ++newClicks; });
  ASSERT_TRUE(uitest::ClickButton("Back"));
  EXPECT_EQ(oldClicks, 0);
  EXPECT_EQ(newClicks, 1);
}

TEST_F(UiTest, ReadTextAndIsShownByName) {
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
  MakeButton("Play", &panel->transform(), {0, 0}, {200, 80}, "PLAY");
  Text* gold = MakeText("TotalGold", &panel->transform(), "500", 20, {0, 200}, {100, 30});
  Text* box = MakeText("Dialogue", &panel->transform(), "NOT ENOUGH CASH", 20, {0, -200}, {300, 30});
  box->gameObject().SetActive(false);

  EXPECT_EQ(uitest::ReadText("Play"), "PLAY");  // a button's label
  EXPECT_EQ(uitest::ReadText("TotalGold"), "500");
  EXPECT_EQ(uitest::ReadText("Dialogue"), "NOT ENOUGH CASH");  // hidden texts can still be read
  // An unknown name gives nullopt, which keeps it distinct from a text that exists and is empty.
  EXPECT_EQ(uitest::ReadText("Nothing"), std::nullopt);
  gold->text = "1000";
  // No frame is stepped after the change: the text is read from the component, not from what was
  // last drawn.
  EXPECT_EQ(uitest::ReadText("TotalGold"), "1000");

  EXPECT_TRUE(uitest::IsShown("TotalGold"));
  EXPECT_FALSE(uitest::IsShown("Dialogue"));
  // The group sits on the panel and fades the texts below it. Alpha 0 counts as not shown, while a
  // half-transparent text still counts as shown.
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0;
  EXPECT_FALSE(uitest::IsShown("TotalGold"));
  group->alpha = 0.5f;
  EXPECT_TRUE(uitest::IsShown("TotalGold"));
}

TEST(UiTestingWithoutUi, ClickButtonNeedsTheUiSystem) {
  // A bare harness, without the fixture that installs the UI system. The call must return an error
  // here and not fail on the absent system.
  Harness h;
  EXPECT_EQ(uitest::ClickButton("Play").error, "no UI system is installed");
}

}  // namespace
