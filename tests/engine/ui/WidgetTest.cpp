/*
 * Drives dropdowns, sliders, event triggers and buttons through simulated pointer input and checks
 * values, listener calls and drawn colours. Widgets are built under a canvas, and listeners record
 * into local variables, so the tests can compare the number and order of notifications as well as
 * the final state. Pointer positions are screen pixels on a 1280x720 display with y upwards, so a
 * widget placed at 0, 0 is hit at 640, 360. The pointer helpers bring their own frames, whereas a
 * field set directly shows in the drawing after h.Step().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTesting.h"

using namespace engine;
using ui_test_support::UiTest;

namespace {

class Widgets : public UiTest {
 protected:
  Canvas* panel = MakeCanvas("Panel", CanvasOrder::Panels);
};

Dropdown* MakeDropdown(Transform* parent, glm::vec2 centre) {
  RectTransform* rt = MakeRect("Quality", parent, centre, {300, 40});
  // The image gives the pointer something to hit; without a hit target the clicks would not reach
  // the dropdown.
  rt->gameObject().AddComponent<Image>();
  auto* dd = rt->gameObject().AddComponent<Dropdown>();
  Text* caption = MakeText("Label", &rt->transform(), "", 20, {0, 0}, {280, 40});
  dd->captionText = caption;
  dd->AddOptions({"Low", "Medium", "High"});
  return dd;
}

// Presses and releases at one point, whatever is there. Unlike uitest::ClickButton it needs no
// named button, so it can also click on empty space.
void ClickAt(glm::vec2 p) {
  uitest::PointerDown(p);
  uitest::PointerUp(p);
}

TEST_F(Widgets, DropdownSetsValuesWithAndWithoutNotifying) {
  Dropdown* dd = MakeDropdown(&panel->transform(), {0, 100});
  std::vector<int> changes;
  dd->onValueChanged.AddListener([&](int v) { changes.push_back(v); });

  dd->SetValueWithoutNotify(2);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(dd->captionText->text, "High");
  dd->SetValue(2);  // unchanged: nobody hears of it
  dd->SetValue(0);
  dd->SetValue(99);  // clamped to the last option
  dd->SetValueWithoutNotify(-4);
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(dd->captionText->text, "Low");
  // Two entries from five calls: the silent calls record nothing, setting 2 again is no change, 0
  // is recorded, and 99 is recorded as the clamped 2. The silent -4 is clamped to 0 and still
  // updates the caption.
  EXPECT_EQ(changes, (std::vector<int>{0, 2}));
}

TEST_F(Widgets, DropdownOpensBelowOnClickAndPicksAnOption) {
  Dropdown* dd = MakeDropdown(&panel->transform(), {0, 100});
  std::vector<int> changes;
  dd->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
  const UiRect me = dd->GetComponent<RectTransform>()->screenRect();

  ClickAt(me.center());
  ASSERT_TRUE(dd->IsExpanded());
  ASSERT_TRUE(uitest::IsShown("Item 1: Medium"));
  const auto first = uitest::ScreenRect("Item 0: Low");
  ASSERT_TRUE(first);
  // The dropdown spans y 440 to 480, so the first item's upper edge must touch 440, with the list
  // hanging below it.
  EXPECT_NEAR(first->yMax(), me.y, 0.01f);
  EXPECT_NEAR(first->x, me.x, 0.01f);
  EXPECT_EQ(uitest::ReadText("Item 2: High"), "High");

  ASSERT_TRUE(uitest::ClickButton("Item 1: Medium"));
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_FALSE(uitest::IsShown("Item 1: Medium"));
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(dd->captionText->text, "Medium");
  EXPECT_EQ(changes, (std::vector<int>{1}));

  // A click beside the open list closes it and changes nothing.
  ClickAt(me.center());
  ASSERT_TRUE(dd->IsExpanded());
  // This point is far from the dropdown, which spans x 490 to 790, and from the list below it.
  ClickAt({20, 20});
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(Widgets, DropdownNearTheBottomOpensAbove) {
  // The centre is at y = 360 - 330 = 30, so the dropdown spans 10 to 50. Three items of 40 px need
  // 120 px, far more than the 10 px below, so the list goes from 50 up to 170.
  Dropdown* dd = MakeDropdown(&panel->transform(), {0, -330});
  const UiRect me = dd->GetComponent<RectTransform>()->screenRect();
  ClickAt(me.center());
  ASSERT_TRUE(dd->IsExpanded());
  const auto list = uitest::ScreenRect("Options");
  ASSERT_TRUE(list);
  EXPECT_NEAR(list->y, me.yMax(), 0.01f);
  EXPECT_NEAR(list->height, 120, 0.01f);
}

TEST_F(Widgets, AnOpenListGoesWithItsPanel) {
  Dropdown* dd = MakeDropdown(&panel->transform(), {0, 100});
  ClickAt(dd->GetComponent<RectTransform>()->screenRect().center());
  ASSERT_TRUE(uitest::IsShown("Item 0: Low"));
  Destroy(&panel->gameObject());
  h.Step();
  // The search includes inactive objects, so a list that was merely hidden would fail here too.
  EXPECT_EQ(GameObject::FindIncludingInactive("Dropdown List"), nullptr);
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0) << h.log().Dump();
  ClickAt({20, 20});  // nothing left to take it, nothing breaks
}

TEST_F(Widgets, SliderFollowsThePressAndDragInWholeNumbers) {
  RectTransform* srt = MakeRect("Volume", &panel->transform(), {0, 0}, {400, 20});
  srt->gameObject().AddComponent<Image>();
  auto* slider = srt->gameObject().AddComponent<Slider>();
  RectTransform* area = MakeFullRect("Fill Area", &srt->transform());
  RectTransform* fill = MakeFullRect("Fill", &area->transform());
  fill->gameObject().AddComponent<Image>();
  slider->fillRect = fill;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // The slider spans x 440..840: a press at 30 % sets 3; the drag passes 42, 54, 66 and 78 %.
  uitest::Drag({560, 360}, {752, 360}, 4);
  // Four drag steps of 48 px pass 4.2, 5.4, 6.6 and 7.8, which round to 4, 5, 7 and 8. The value 6
  // is skipped because no step lands near it.
  EXPECT_EQ(changes, (std::vector<float>{3, 4, 5, 7, 8}));
  EXPECT_FLOAT_EQ(slider->value(), 8);
  // The fill is sized through its right anchor: 8 of 10 gives 0.8, and 0.8 of the 400 px track is
  // 320 px.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.8f);
  EXPECT_NEAR(fill->screenRect().width, 320, 0.01f);

  // 25 is clamped to the maximum of 10, and the list of changes stays at five entries because this
  // call is silent.
  slider->SetValueWithoutNotify(25);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(changes.size(), 5u);

  slider->interactable = false;
  uitest::Drag({460, 360}, {500, 360}, 2);
  EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(Widgets, EventTriggerReportsHeldStateAndDrags) {
  Canvas* hud = MakeCanvas("Hud", CanvasOrder::Hud);
  RectTransform* gas = MakeRect("Gas", &hud->transform(), {0, 0}, {120, 120});
  gas->gameObject().AddComponent<Image>();
  auto* trigger = gas->gameObject().AddComponent<EventTrigger>();
  int downs = 0, ups = 0, drags = 0;
  trigger->onPointerDown.AddListener([&](const PointerEventData&) { ++downs; });
  trigger->onPointerUp.AddListener([&](const PointerEventData&) { ++ups; });
  trigger->onDrag.AddListener([&](const PointerEventData&) { ++drags; });
  panel->gameObject().SetActive(false);

  uitest::PointerDown({640, 360});
  EXPECT_TRUE(trigger->isPressed());
  // 5 px from the press does not start a drag. The next two points, at 680 and 690, are beyond the
  // threshold and give the two drag events expected below.
  uitest::PointerMove({645, 360});  // within the drag threshold
  uitest::PointerMove({680, 360});
  uitest::PointerMove({690, 370});
  // This lies outside the 120 px square around 640, 360. The release goes to the object that took
  // the press, not to what is under the pointer.
  uitest::PointerUp({900, 600});  // released elsewhere: still its release
  EXPECT_EQ((std::vector<int>{downs, drags, ups}), (std::vector<int>{1, 2, 1}));
  EXPECT_FALSE(trigger->isPressed());

  // Hidden while held: the release is reported, so nothing stays held.
  uitest::PointerDown({640, 360});
  gas->gameObject().SetActive(false);
  EXPECT_FALSE(trigger->isPressed());
  EXPECT_EQ(ups, 2);
  // Hiding the object has already delivered this release, so the real one must not be counted a
  // second time.
  uitest::PointerUp({640, 360});
  EXPECT_EQ(ups, 2);

  gas->gameObject().SetActive(true);
  hud->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  uitest::PointerDown({640, 360});
  EXPECT_FALSE(trigger->isPressed());
  // The count stays at the two earlier presses: a group that is not interactable keeps the press
  // from the trigger.
  EXPECT_EQ(downs, 2);
}

TEST_F(Widgets, ButtonTintFollowsHoverPressAndInteractable) {
  Button* play = MakeButton("Play", &panel->transform(), {0, 0}, {200, 80});
  Image* img = play->GetComponent<Image>();
  img->color = {1, 0, 0, 1};
  auto drawnColor = [] {
    const auto quads = ui_test_support::QuadsWithTexture(nullptr);
    // -1 can equal none of the expected colours, so a frame without the button fails the
    // comparison instead of reading from an empty list.
    return quads.empty() ? glm::vec4(-1) : quads[0].color;
  };
  // Starts with the pointer off the button, which spans 540 to 740 by 320 to 400, to get the
  // untinted colour.
  uitest::PointerMove({10, 10});
  EXPECT_EQ(drawnColor(), glm::vec4(1, 0, 0, 1));
  uitest::PointerMove({640, 360});
  // The tint multiplies the image's colour: red 1 becomes 0.96 and the zero channels stay 0. The
  // disabled tint also halves alpha.
  EXPECT_EQ(drawnColor(), glm::vec4(0.96f, 0, 0, 1));
  uitest::PointerDown({640, 360});
  EXPECT_EQ(drawnColor(), glm::vec4(0.784f, 0, 0, 1));
  // The pointer is still over the button after the release, so the hover tint returns and not the
  // plain colour.
  uitest::PointerUp({640, 360});
  EXPECT_EQ(drawnColor(), glm::vec4(0.96f, 0, 0, 1));
  play->interactable = false;
  h.Step();
  EXPECT_EQ(drawnColor(), glm::vec4(0.784f, 0, 0, 0.5f));
  // The tint is the button's business: the image's own colour is untouched.
  EXPECT_EQ(img->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(Widgets, AFailingListenerDoesNotStopTheOthers) {
  Button* play = MakeButton("Play", &panel->transform(), {0, 0}, {200, 80});
  int later = 0;
  // Must be added before the counting listener: the count would stay 0 if the exception ended the
  // round of calls.
  play->onClick.AddListener([] { throw std::runtime_error("boom"); });
  play->onClick.AddListener([&] { ++later; });
  ASSERT_TRUE(uitest::ClickButton("Play"));
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(h.log().Has(LogLevel::Error, "listener of Play failed: boom"));
}

}  // namespace
