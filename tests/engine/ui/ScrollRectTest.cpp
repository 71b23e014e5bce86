#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTesting.h"

using namespace engine;

namespace {

// A level list: a 300x200 viewport at the screen centre (x 490..790, y 260..460) over a content
// column of ten 300x100 buttons, top-aligned.
class LevelList : public ui_test_support::UiTest {
 protected:
  LevelList() {
    Canvas* canvas = MakeCanvas("Levels", CanvasOrder::Panels);
    RectTransform* view = MakeRect("Scroll View", &canvas->transform(), {0, 0}, {300, 200});
    view->gameObject().AddComponent<Image>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    RectTransform* viewport = MakeFullRect("Viewport", &view->transform());
    content = MakeRect("Content", &viewport->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 1000});
    content->pivot = {0.5f, 1};
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = false;
    for (int i = 0; i < 10; ++i) {
      const std::string name = "Level " + std::to_string(i + 1);
      Button* b = MakeButton(name, &content->transform(), {0, 0}, {300, 100}, name);
      RectTransform* rt = b->GetComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0.5f, 1};
      rt->pivot = {0.5f, 1};
      rt->anchoredPosition = {0, -100.0f * static_cast<float>(i)};
      b->onClick.AddListener([this, i] { clicked.push_back(i + 1); });
    }
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> clicked;
};

TEST_F(LevelList, NormalizedPositionMapsToTheContentOffset) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // top edges together
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition.y, 800, 0.01f);
  EXPECT_NEAR(content->screenRect().y, 260, 0.01f);  // bottom edges together
  scroll->SetNormalizedPosition({0.3f, 0.25f});
  EXPECT_NEAR(content->anchoredPosition.y, 600, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
  // Content no wider than the view has nothing hidden to scroll to.
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(LevelList, DragScrollsWithinTheContentAndDoesNotClick) {
  // 30 px steps: the list follows from where the drag began (the first step), not from the
  // press, so it does not jump by the drag threshold.
  uitest::Drag({640, 300}, {640, 450}, 5);
  EXPECT_NEAR(content->anchoredPosition.y, 120, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 120.0f / 800.0f, 1e-4f);
  EXPECT_TRUE(clicked.empty());  // the press began on a level button; the drag took it over

  uitest::Drag({640, 300}, {640, 1300}, 5);  // far past the end: stops at the last row
  EXPECT_NEAR(content->anchoredPosition.y, 800, 0.01f);
  uitest::Drag({640, 450}, {640, -900}, 5);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
  // Sideways is switched off.
  uitest::Drag({600, 350}, {700, 350}, 5);
  EXPECT_EQ(content->anchoredPosition.x, 0.0f);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(LevelList, WheelScrollsTheListUnderThePointer) {
  Input::SetMousePosition({640, 360});
  Input::AddMouseScroll(-3);  // three steps towards the player: further down the list
  h.Step();
  EXPECT_NEAR(content->anchoredPosition.y, 60, 0.01f);
  Input::AddMouseScroll(10);
  h.Step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
  // Outside the view the wheel does nothing here.
  Input::SetMousePosition({100, 100});
  Input::AddMouseScroll(-3);
  h.Step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(LevelList, TheViewportClipsDrawingAndClicks) {
  scroll->SetVerticalNormalizedPosition(1);
  h.Step();
  // Levels 1 and 2 fill the view (a quad each, and six glyphs of label); level 3 is below it.
  int clippedQuads = 0;
  for (const Quad2D& q : DrawList2D::Frame().quads()) {
    if (q.clip.z < 0) continue;
    ++clippedQuads;
    EXPECT_EQ(q.clip, glm::vec4(490, 260, 300, 200));
    EXPECT_LT(q.rect.y, 460.0f);
    EXPECT_GT(q.rect.y + q.rect.w, 260.0f);
  }
  EXPECT_EQ(clippedQuads, 2 + 2 * static_cast<int>(std::string("Level 1").size() - 1));
  EXPECT_EQ(uitest::WhyNotClickable("Level 3"), "'Level 3' is scrolled out of its view");
  // Where level 3 lies (just below the view) only what is outside the list is hit.
  uitest::PointerDown({640, 240});
  uitest::PointerUp({640, 240});
  EXPECT_TRUE(clicked.empty());

  ASSERT_TRUE(uitest::ClickButton("Level 2"));
  scroll->SetVerticalNormalizedPosition(0);
  ASSERT_TRUE(uitest::ClickButton("Level 10"));
  EXPECT_EQ(clicked, (std::vector<int>{2, 10}));
}

}  // namespace
