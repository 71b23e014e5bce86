/*
 * Builds small canvas hierarchies and compares the screen rectangles the layout computes with
 * values worked out by hand, in window pixels with y pointing up. The parameterised test repeats
 * one hierarchy at several window sizes and also checks the drawn quad against the layout. The
 * other tests cover local scale and transforms moved from code, where the layout has to take over
 * the new position.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace engine;
using ui_test_support::RectOf;
using ui_test_support::UiTest;

namespace {

// Uses EXPECT rather than ASSERT so that one failure reports all the wrong edges; the label tells
// which rect they belong to.
void ExpectRect(const UiRect& got, const UiRect& want, const char* what) {
  constexpr float kTol = 0.01f;
  EXPECT_NEAR(got.x, want.x, kTol) << what;
  EXPECT_NEAR(got.y, want.y, kTol) << what;
  EXPECT_NEAR(got.width, want.width, kTol) << what;
  EXPECT_NEAR(got.height, want.height, kTol) << what;
}

struct Screen {
  int width, height;
  // 0 follows the width ratio and 1 the height ratio: 2560x720 gives 2560 / 1280 = 2 or 720 / 720
  // = 1.
  float match;
  float scale;  // window pixels per canvas unit expected for a 1280x720 reference
  friend void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " match " << s.match;
  }
};

class LayoutOnScreens : public UiTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(LayoutOnScreens, AnchorsPivotsAndOffsetsScaleWithTheCanvas) {
  const Screen sc = GetParam();
  Display::Set(sc.width, sc.height);
  Canvas* canvas = MakeCanvas("Canvas", CanvasOrder::Panels);
  canvas->matchWidthOrHeight = sc.match;
  Transform* root = &canvas->transform();

  RectTransform* corner = MakeRect("Corner", root, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  // Changing the pivot leaves the offset at {-20, -20}, which now places the top-right corner. At
  // 1920x1080 the left edge is 1920 - 120 * 1.5 = 1740.
  corner->pivot = {1, 1};
  // With anchors on opposite corners the size is relative to the parent: -40 leaves a margin of 20
  // units on each side.
  RectTransform* inset = MakeRect("Inset", root, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
  inset->gameObject().AddComponent<Image>();
  RectTransform* centre = MakeRect("Centre", root, {0, 100}, {200, 80});
  // Measured from the inset's lower-left corner, so its own corner lands at 20 + 10 = 30 units
  // from the canvas corner.
  RectTransform* nested = MakeRect("Nested", &inset->transform(), {0, 0}, {0, 0}, {10, 10}, {50, 50});
  nested->pivot = {0, 0};

  const float W = static_cast<float>(sc.width), H = static_cast<float>(sc.height), s = sc.scale;
  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
  ExpectRect(corner->screenRect(), {W - 120 * s, H - 70 * s, 100 * s, 50 * s}, "corner");
  ExpectRect(inset->screenRect(), {20 * s, 20 * s, W - 40 * s, H - 40 * s}, "inset");
  // The middle is 100 units above the screen centre and half the height is 40, hence the 60. At
  // 640x360 this gives {270, 210, 100, 40}.
  ExpectRect(centre->screenRect(), {W / 2 - 100 * s, H / 2 + 60 * s, 200 * s, 80 * s}, "centre");
  ExpectRect(nested->screenRect(), {30 * s, 30 * s, 50 * s, 50 * s}, "nested");
  // World positions read in window pixels: the corner's pivot is its top-right corner.
  EXPECT_NEAR(corner->transform().position().x, W - 20 * s, 0.01f);
  EXPECT_NEAR(corner->transform().position().y, H - 20 * s, 0.01f);

  // What is drawn is what was laid out.
  h.Step();
  const auto plain = ui_test_support::QuadsWithTexture(nullptr);
  // The inset is the one object here with an Image; the others are bare rects and draw nothing.
  ASSERT_EQ(plain.size(), 1u);
  ExpectRect(RectOf(plain[0]), inset->screenRect(), "drawn inset");
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreens,
                         ::testing::Values(Screen{1280, 720, 0.5f, 1.0f}, Screen{1920, 1080, 0.5f, 1.5f},
                                           Screen{640, 360, 0.5f, 0.5f}, Screen{2560, 720, 0.0f, 2.0f},
                                           Screen{2560, 720, 1.0f, 1.0f}));

TEST_F(UiTest, LocalScaleShrinksTheSubtreeAboutThePivot) {
  Canvas* canvas = MakeCanvas("Canvas", CanvasOrder::Panels);
  RectTransform* panel = MakeRect("Panel", &canvas->transform(), {0, 0}, {400, 400});
  // The pivot is the panel's centre, so 400 units shrink to 200 around (640, 360): x from 540, y
  // from 260.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  RectTransform* fill = MakeFullRect("Fill", &panel->transform());
  ExpectRect(fill->screenRect(), {540, 260, 200, 200}, "scaled fill");
}

TEST_F(UiTest, TransformMovedByCodeIsAdoptedIntoTheLayout) {
  Canvas* a = MakeCanvas("A", CanvasOrder::Panels);
  RectTransform* panel = MakeRect("Panel", &a->transform(), {300, 0}, {400, 400});
  RectTransform* knob = MakeRect("Knob", &panel->transform(), {0, 0}, {40, 40});
  ExpectRect(knob->screenRect(), {920, 340, 40, 40}, "before");

  // A script that puts a knob under the pointer sets its world position in pixels.
  knob->transform().SetPosition({100, 200, 0});
  // The position is that of the knob's centre, so the rect starts 20 pixels to the left and below.
  ExpectRect(knob->screenRect(), {80, 180, 40, 40}, "moved by position");
  // The offset is rewritten to match, relative to the panel's centre at (640 + 300, 360): x
  // becomes -840 and y -160.
  EXPECT_NEAR(knob->anchoredPosition.x, 100 - 940, 0.01f);
  EXPECT_NEAR(knob->anchoredPosition.y, 200 - 360, 0.01f);

  // Re-parenting that keeps the world pose keeps the knob where it was on screen (once the new
  // parent has been laid out: a frame has passed since it was made).
  RectTransform* other = MakeRect("Other", &a->transform(), {-300, 100}, {200, 200});
  h.Step();
  knob->transform().SetParent(&other->transform(), true);
  ExpectRect(knob->screenRect(), {80, 180, 40, 40}, "re-parented");
  // The same screen point is now measured from the new parent's centre at (340, 460), giving
  // (-240, -260).
  EXPECT_NEAR(knob->anchoredPosition.x, 100 - 340, 0.01f);
  EXPECT_NEAR(knob->anchoredPosition.y, 200 - 460, 0.01f);
}

}  // namespace
