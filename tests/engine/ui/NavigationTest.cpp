/*
 * Drives the UI with keys and pad buttons alone and checks where focus goes and what Submit
 * clicks. Tap turns a press into full frames, Focused reads the selected object's name back, and
 * the Grid fixture supplies six buttons that log their clicks in order. With nothing focused, the
 * first arrow press picks a starting element instead of moving, so expected routes run one move
 * short of their presses.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTesting.h"

using namespace engine;
using ui_test_support::UiTest;

namespace {

using Press = std::variant<Key, PadButton>;

// Steps once with the key down and once with it up. Without the second step a repeated tap of the
// same key would look like one long hold.
void Tap(Harness& h, Press p) {
  if (const Key* k = std::get_if<Key>(&p)) {
    Input::SetKey(*k, true);
    h.Step();
    Input::SetKey(*k, false);
  } else {
    const PadButton b = std::get<PadButton>(p);
    Input::SetPadButton(b, true);
    h.Step();
    Input::SetPadButton(b, false);
  }
  h.Step();
}

// Gives an empty string when nothing is selected, which the tests use to check that focus is gone.
std::string Focused(UiSystem& ui) {
  Selectable* s = ui.events().selected();
  return s ? s->name() : "";
}

// Two rows of three buttons, "B<row><column>", 200 units apart.
class Grid : public ui_test_support::UiTest {
 protected:
  Grid() {
    Canvas* panel = MakeCanvas("Menu", CanvasOrder::Panels);
    for (int r = 0; r < 2; ++r) {
      // Row 0 is the upper one because y points up. In a 1280x720 window B00 is centred at (440,
      // 460) and B11 at (640, 260).
      for (int c = 0; c < 3; ++c) {
        const std::string name = "B" + std::to_string(r) + std::to_string(c);
        Button* b =
            MakeButton(name, &panel->transform(), {-200.0f + 200.0f * c, 100.0f - 200.0f * r}, {120, 80});
        // The name is captured by value since the loop variable is gone by the time a click
        // arrives.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
      }
    }
    // Pointer hover must not tint anything during these tests.
    Input::SetMousePosition({1, 1});
  }
  std::vector<std::string> clicks;
};

struct Route {
  std::vector<Press> presses;
  const char* focused;
  friend void PrintTo(const Route& r, std::ostream* os) {
    *os << r.presses.size() << " presses to " << r.focused;
  }
};

class GridRoutes : public Grid, public ::testing::WithParamInterface<Route> {};

TEST_P(GridRoutes, ArrowsAndDPadMoveToTheNearestButtonInThatDirection) {
  for (const Press& p : GetParam().presses) Tap(h, p);
  EXPECT_EQ(Focused(*ui), GetParam().focused);
}

// Traced for Right, Right, Down, Left: focus on B00, then B01, B11 and B10. The second Down in the
// "B10" route has no row below it and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Routes, GridRoutes,
    ::testing::Values(Route{{Key::Right}, "B00"},  // the first press focuses the top-left button
                      Route{{Key::Down}, "B00"}, Route{{Key::Right, Key::Right}, "B01"},
                      Route{{Key::Right, Key::Right, Key::Right, Key::Right}, "B02"},  // stops at the edge
                      Route{{Key::Right, Key::Down, Key::Down}, "B10"},
                      Route{{Key::Right, Key::Right, Key::Down, Key::Left}, "B10"},
                      Route{{Key::Right, Key::Right, Key::Right, Key::Down, Key::Up, Key::Left}, "B01"},
                      Route{{PadButton::DPadRight, PadButton::DPadRight, PadButton::DPadDown}, "B11"}));

TEST_F(Grid, SubmitClicksTheFocusedButtonWhichShowsItsHighlight) {
  Tap(h, Key::Right);
  Tap(h, Key::Right);
  Tap(h, Key::Return);
  Tap(h, Key::Down);
  Tap(h, PadButton::South);
  // Two Rights reach B01, Return clicks it, Down moves to B11 and the pad's South clicks that.
  EXPECT_EQ(clicks, (std::vector<std::string>{"B01", "B11"}));

  int highlighted = 0;
  const glm::vec4 lit = ColorBlock{}.highlightedColor;
  for (const Quad2D& q : ui_test_support::QuadsWithTexture(nullptr)) {
    if (q.color == lit) {
      ++highlighted;
      // B11 is centred at (640, 260) and is 120x80, so its lower-left corner is (580, 220). No
      // other button may carry the highlight colour.
      EXPECT_NEAR(q.rect.x, 640 - 60, 0.01f);
      EXPECT_NEAR(q.rect.y, 260 - 40, 0.01f);
    }
  }
  EXPECT_EQ(highlighted, 1);

  // A touch or click elsewhere ends keyboard focus, so Submit no longer fires anything.
  uitest::PointerDown({5, 5});
  uitest::PointerUp({5, 5});
  EXPECT_EQ(Focused(*ui), "");
  Tap(h, Key::Return);
  // The count is still the two clicks from before, so this Return reached no button.
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Grid, FocusStaysOnTheOverlayAboveTheMenu) {
  Canvas* overlay = MakeCanvas("Dialog", CanvasOrder::Overlays);
  MakeImage("Shade", &overlay->transform(), {0, 0}, {0, 0})->GetComponent<RectTransform>()->Stretch();
  MakeButton("Yes", &overlay->transform(), {-100, 0}, {120, 80});
  MakeButton("No", &overlay->transform(), {100, 0}, {120, 80});
  Tap(h, Key::Right);
  // B00 is further up and to the left, but the shade covers it, so the search starts among the
  // dialog's buttons.
  EXPECT_EQ(Focused(*ui), "Yes");
  Tap(h, Key::Right);
  EXPECT_EQ(Focused(*ui), "No");
  Tap(h, Key::Right);
  Tap(h, Key::Up);
  EXPECT_EQ(Focused(*ui), "No");  // the menu's buttons lie under the shade
  overlay->gameObject().SetActive(false);
  Tap(h, Key::Left);
  EXPECT_EQ(Focused(*ui), "B00");  // the old focus is gone: start again at the top left
}

TEST_F(Grid, HudButtonsAndButtonsWithoutNavigationAreSkipped) {
  GameObject* menu = GameObject::Find("Menu");
  menu->SetActive(false);
  Canvas* hud = MakeCanvas("Hud", CanvasOrder::Hud);
  MakeButton("Pause", &hud->transform(), {0, 0}, {100, 100});
  Tap(h, Key::Right);
  // Pause is the only active button here, yet the press does not focus it: the Hud band takes no
  // part in navigation.
  EXPECT_EQ(Focused(*ui), "");

  menu->SetActive(true);
  GameObject::Find("B00")->GetComponent<Button>()->navigation = Navigation::None;
  GameObject::Find("B01")->GetComponent<Button>()->interactable = false;
  Tap(h, Key::Right);
  // B00 opts out of navigation and B01 is not interactable, which leaves B02 as the first
  // candidate in the top row. Pause is active too and is still passed over.
  EXPECT_EQ(Focused(*ui), "B02");
}

TEST_F(UiTest, AFocusedSliderTakesTheArrowsAlongItsAxis) {
  Canvas* panel = MakeCanvas("Settings", CanvasOrder::Panels);
  RectTransform* srt = MakeRect("Music", &panel->transform(), {0, 100}, {400, 30});
  srt->gameObject().AddComponent<Image>();
  auto* slider = srt->gameObject().AddComponent<Slider>();
  MakeButton("Back", &panel->transform(), {0, -100}, {120, 80});
  // Focuses the slider, which lies above Back, without changing its value.
  Tap(h, Key::Right);
  ASSERT_EQ(Focused(*ui), "Music");
  Tap(h, Key::Right);
  Tap(h, Key::Right);
  Tap(h, Key::Left);
  // The taps take the value through 0.1, 0.2 and back to 0.1, and focus stays on the slider
  // meanwhile.
  EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
  // Down runs across the slider's axis, so it moves focus instead of changing the value.
  Tap(h, Key::Down);
  EXPECT_EQ(Focused(*ui), "Back");
}

}  // namespace
