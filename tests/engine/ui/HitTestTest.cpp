/*
 * Stacks UI objects over one another and counts the clicks that get through, to pin down which one
 * a pointer press reaches. A Counter listens to a button, the uitest helpers feed presses at
 * window pixels, and the counts are compared with the expected ones. The parameterised cases share
 * one panel with a Play button and differ in what is arranged around it. The later tests cover
 * canvas bands, sibling order, what makes up a click, and objects outside a canvas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTesting.h"

using namespace engine;
using ui_test_support::UiTest;

namespace {

// Middle of a 1280x720 window in pixels, where a rect at offset {0, 0} on a canvas is centred.
constexpr glm::vec2 kCentre{640, 360};

struct Counter {
  // The listener keeps a pointer to this Counter, so the Counter must stay at its address and
  // outlive the last click on the button.
  explicit Counter(Button* b) {
    b->onClick.AddListener([this] { ++clicks; });
  }
  int clicks = 0;
};

// A full-screen image on its own canvas.
Image* Cover(const char* name, int order) {
  Canvas* c = MakeCanvas(std::string(name) + " Canvas", order);
  Image* img = MakeImage(name, &c->transform(), {0, 0}, {0, 0});
  // The image is made with size {0, 0}; stretching it is what makes it cover the canvas.
  img->GetComponent<RectTransform>()->Stretch();
  return img;
}

struct StackCase {
  const char* name;
  std::function<void()> arrange;  // runs after the panel with its "Play" button exists
  int clicks;                     // clicks Play receives from a press and release at its centre
  // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }
};

class Stacking : public UiTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stacking, ThePressAtTheButtonCentreReachesItOnlyWhenNothingAboveTakesIt) {
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
  Button* play = MakeButton("Play", &panel->transform(), {0, 0}, {200, 80}, "PLAY");
  Counter counter(play);
  // Comes after the panel because some cases look up "Play" or "Panel" by name, and the same-band
  // cases need their cover to be the later canvas.
  GetParam().arrange();
  uitest::PointerDown(kCentre);
  uitest::PointerUp(kCentre);
  EXPECT_EQ(counter.clicks, GetParam().clicks);
}

CanvasGroup* GroupOn(Image* img) { return img->gameObject().AddComponent<CanvasGroup>(); }

// A count of 0 comes about in two ways: something above takes the press, or Play itself cannot
// respond because its button, group or canvas is switched off. A count of 1 means the extra object
// is below, ignored, or lets the press through.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stacking,
    ::testing::Values(
        StackCase{"NothingAbove", [] {}, 1},
        StackCase{"OverlayImageBlocks", [] { Cover("Overlay", CanvasOrder::Overlays); }, 0},
        StackCase{"TransparentOverlayStillBlocks",
                  [] {
                    // Zero alpha hides the image but leaves raycastTarget alone, so the press
                    // still stops here.
                    Cover("Overlay", CanvasOrder::Overlays)->color = {0, 0, 0, 0};
                  },
                  0},
        StackCase{"OverlayWithoutRaycastTargetLetsThrough",
                  [] { Cover("Overlay", CanvasOrder::Overlays)->raycastTarget = false; }, 1},
        StackCase{"GroupNotBlockingLetsThrough",
                  [] { GroupOn(Cover("Overlay", CanvasOrder::Overlays))->blocksRaycasts = false; }, 1},
        StackCase{"OuterGroupNotBlockingWinsOverInner",
                  [] {
                    // The image's parent is its canvas object, so the non-blocking group sits
                    // outside the blocking one. Play is expected to get the click: an inner group
                    // cannot turn blocking back on.
                    Image* img = Cover("Overlay", CanvasOrder::Overlays);
                    img->transform().parent()->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts =
                        false;
                    GroupOn(img)->blocksRaycasts = true;
                  },
                  1},
        StackCase{"FadedGroupStillBlocks",
                  [] { GroupOn(Cover("Overlay", CanvasOrder::Overlays))->alpha = 0; }, 0},
        StackCase{"HudMadeLaterStaysBelow", [] { Cover("Hud", CanvasOrder::Hud); }, 1},
        StackCase{"SameBandMadeLaterIsOnTop", [] { Cover("Second Panel", CanvasOrder::Panels); }, 0},
        StackCase{"SameBandMadeLaterOverriddenLower", [] { Cover("Second Panel", CanvasOrder::Panels - 1); },
                  1},
        StackCase{"NonInteractableButton",
                  [] { GameObject::Find("Play")->GetComponent<Button>()->interactable = false; }, 0},
        StackCase{"NonInteractableGroupAbovePlay",
                  [] { GameObject::Find("Panel")->AddComponent<CanvasGroup>()->interactable = false; }, 0},
        StackCase{"DisabledCanvas",
                  [] { GameObject::Find("Panel")->GetComponent<Canvas>()->SetEnabled(false); }, 0},
        StackCase{"CoverUnderNoCanvasIsIgnored",
                  [] {
                    // The image extends 1000 pixels each way from its middle, enough to reach
                    // (640, 360) even from the origin. Size is therefore not the reason it is
                    // ignored.
                    GameObject* loose = GameObject::Create("Loose");
                    MakeImage("Ghost", &loose->transform(), {0, 0}, {2000, 2000});
                  },
                  1}),
    [](const ::testing::TestParamInfo<StackCase>& p) { return std::string(p.param.name); });

TEST_F(UiTest, LoadingOverlayMadeBeforeThePanelStillTakesTheClick) {
  // Creation order alone would put it below the panel; its band puts it above.
  Canvas* loading = MakeCanvas("Loading", CanvasOrder::LoadingOverlay);
  MakeImage("Cover", &loading->transform(), {0, 0}, {0, 0})->GetComponent<RectTransform>()->Stretch();
  // Shares its centre with Play, so it lies exactly where ClickButton aims when asked for Play.
  Counter waited(MakeButton("Wait", &loading->transform(), {0, 0}, {100, 100}));
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
  Counter played(MakeButton("Play", &panel->transform(), {0, 0}, {200, 80}));

  const uitest::UiActionResult refused = uitest::ClickButton("Play");
  EXPECT_FALSE(refused);
  // Both the cover and Wait lie over that point. The message names Wait because it is the later
  // sibling and so the topmost of the two.
  EXPECT_EQ(refused.error, "'Play' is covered by 'Wait' at its centre");
  ASSERT_TRUE(uitest::ClickButton("Wait"));
  EXPECT_EQ(waited.clicks, 1);

  loading->gameObject().SetActive(false);
  ASSERT_TRUE(uitest::ClickButton("Play")) << uitest::WhyNotClickable("Play");
  EXPECT_EQ(played.clicks, 1);
  EXPECT_EQ(waited.clicks, 1);
}

TEST_F(UiTest, LaterSiblingsAreOnTopWithinACanvas) {
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
  Counter a(MakeButton("A", &panel->transform(), {0, 0}, {200, 200}));
  // A spans x 540..740 and B spans 590..790, so the press at x 640 falls inside both and order
  // alone decides.
  Counter b(MakeButton("B", &panel->transform(), {50, 0}, {200, 200}));
  uitest::PointerDown(kCentre);
  uitest::PointerUp(kCentre);
  EXPECT_EQ(a.clicks, 0);
  EXPECT_EQ(b.clicks, 1);

  GameObject::Find("B")->transform().SetAsFirstSibling();
  uitest::PointerDown(kCentre);
  uitest::PointerUp(kCentre);
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks, 1);
  // Drawn in the same order: A's quad comes last now.
  const auto quads = ui_test_support::QuadsWithTexture(nullptr);
  ASSERT_EQ(quads.size(), 2u);
  // 640 - 100 = 540 is A's left edge; B's would be 590.
  EXPECT_NEAR(quads[1].rect.x, 540, 0.01f);
}

TEST_F(UiTest, AClickIsDownAndUpOnTheSameButton) {
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
  Counter left(MakeButton("Left", &panel->transform(), {-200, 0}, {100, 100}));
  Counter right(MakeButton("Right", &panel->transform(), {200, 0}, {100, 100}));
  const glm::vec2 l{440, 360}, r{840, 360};

  uitest::PointerDown(l);
  uitest::PointerUp(r);
  // Neither button may click: Left saw just the press and Right just the release.
  EXPECT_EQ(left.clicks + right.clicks, 0);

  // Leaving and coming back before the release still clicks (no drag handler took over).
  uitest::PointerDown(l);
  uitest::PointerMove(r);
  uitest::PointerMove(l);
  uitest::PointerUp(l);
  EXPECT_EQ(left.clicks, 1);
  EXPECT_EQ(right.clicks, 0);

  // Down and up fed between two frames still count as one click.
  Input::SetMousePosition(r);
  Input::SetMouseButton(0, true);
  Input::SetMouseButton(0, false);
  // By this step the button is already up again, so looking at the held state alone would miss the
  // click; the press and release themselves have to be remembered.
  h.Step();
  EXPECT_EQ(right.clicks, 1);
}

TEST_F(UiTest, ObjectsUnderNoCanvasAreNeitherDrawnNorClickable) {
  GameObject* loose = GameObject::Create("Loose");
  Counter ghost(MakeButton("Ghost", &loose->transform(), {0, 0}, {2000, 2000}, "BOO"));
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
  MakeImage("Shown", &panel->transform(), {0, 0}, {10, 10});
  h.Step();
  // The one quad is Shown's. Ghost would add its background and the glyphs of its label.
  EXPECT_EQ(DrawList2D::Frame().quads().size(), 1u);
  // Outside Shown, which covers x 635..645 and y 355..365, so that image cannot be what keeps the
  // click from Ghost.
  uitest::PointerDown({5, 5});
  uitest::PointerUp({5, 5});
  EXPECT_EQ(ghost.clicks, 0);
  EXPECT_FALSE(uitest::IsShown("Ghost"));
  EXPECT_TRUE(uitest::IsShown("Shown"));

  // Moving it under the canvas brings it in.
  loose->transform().SetParent(&panel->transform(), false);
  EXPECT_TRUE(uitest::IsShown("Ghost"));
}

}  // namespace
