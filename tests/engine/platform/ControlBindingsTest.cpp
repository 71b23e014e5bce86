/*
 * Checks the table that ties each game action to keys, mouse and pad, from three sides. The README
 * must hold exactly the text the table prints, the rows must line up with the Action enum, and the
 * answers of Held, Pressed and NumberPressed must follow events fed into Input. Input is global
 * state, so the tests that feed it use a fixture that resets it. Input::EndFrame marks the step
 * from one frame to the next and is what separates a fresh press from a key held down.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Input.h"
#include "engine/platform/ControlBindings.h"

using namespace engine;

namespace {

// The line break belongs to the marker, so the section cut out below starts with the table's own
// first character. The text between the markers must match to the last byte.
constexpr std::string_view kBegin = "<!-- controls: generated from engine/platform/ControlBindings.cpp -->\n";
constexpr std::string_view kEnd = "<!-- end of controls -->";

// It has its own name because GoogleTest does not allow TEST and TEST_F to share a suite name. The
// reset on both sides keeps held keys from leaking in from other tests or out to them.
struct ControlBindingsInput : ::testing::Test {
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

// What a player reads is what the game does: the README's table is the table's own print.
TEST(ControlBindingsTest, ReadmePrintsTheTable) {
  std::ifstream in(GAME_README);
  ASSERT_TRUE(in) << GAME_README;
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const size_t begin = readme.find(kBegin);
  const size_t end = readme.find(kEnd);
  // A missing marker would give npos, and the arithmetic below would then cut out some unrelated
  // piece of text.
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string section = readme.substr(begin + kBegin.size(), end - begin - kBegin.size());
  EXPECT_EQ(section, ControlBindings::Markdown()) << "paste this between the markers:\n"
                                                  << ControlBindings::Markdown();
}

TEST(ControlBindingsTest, EveryActionHasItsOwnRow) {
  const auto all = ControlBindings::all();
  for (size_t i = 0; i < all.size(); ++i) {
    // A row's position must equal its action's number, so a new action needs its row at the same
    // place as in the enum.
    EXPECT_EQ(static_cast<size_t>(all[i].action), i) << all[i].what;
    // Compares addresses: Of must return the row in the table itself, not a copy or a neighbour.
    EXPECT_EQ(&ControlBindings::Of(all[i].action), &all[i]);
    EXPECT_FALSE(all[i].keys.empty() && all[i].mouse == MouseInput::None && all[i].pad == PadInput::None)
        << all[i].what << " has no control";
    for (Key k : all[i].keys) EXPECT_NE(ControlBindings::KeyName(k), "?") << all[i].what;
  }
  // With the position check above, this fixes the number of rows at Screenshot's value plus one.
  EXPECT_EQ(all.back().action, Action::Screenshot);
}

// The movement and jump rows describe what engine::Input's axes and buttons read.
TEST_F(ControlBindingsInput, MovementRowsMatchTheInputAxes) {
  struct Case {
    Action action;
    const char* axis;
    float value;
  };
  const Case cases[] = {{Action::MoveForward, "Vertical", 1},
                        {Action::MoveBack, "Vertical", -1},
                        {Action::MoveLeft, "Horizontal", -1},
                        {Action::MoveRight, "Horizontal", 1}};
  for (const Case& c : cases) {
    for (Key k : ControlBindings::Of(c.action).keys) {
      Input::SetKey(k, true);
      EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.value) << ControlBindings::KeyName(k);
      EXPECT_TRUE(ControlBindings::Held(c.action));
      // Releases the key so that the next one bound to the same action is measured alone.
      Input::SetKey(k, false);
    }
  }
  for (Key k : ControlBindings::Of(Action::Jump).keys) {
    Input::SetKey(k, true);
    EXPECT_TRUE(Input::GetButtonDown("Jump")) << ControlBindings::KeyName(k);
    Input::SetKey(k, false);
    // Ends the frame so that the press of this key cannot satisfy the check for the next one.
    Input::EndFrame();
  }
}

TEST_F(ControlBindingsInput, HeldAndPressedFollowEachKindOfInput) {
  struct Case {
    const char* what;
    Action action;
    // A plain function pointer is enough, since the lambdas capture nothing and act on the global
    // Input.
    void (*feed)();
    bool held;
    bool pressed;
    bool heldNextFrame;
  };
  // Keys and buttons are held and pressed in their first frame and stay held. Triggers and sticks
  // are axes: past a threshold they count as held but not as pressed, so 0.9 fires and 0.3 does
  // not. A wheel notch is both, for one frame only. Forward on the stick is negative y.
  const Case cases[] = {
      {"left mouse button fires", Action::Fire, [] { Input::SetMouseButton(0, true); }, true, true, true},
      {"right trigger fires", Action::Fire, [] { Input::SetPadAxis(PadAxis::RightTrigger, 0.9f); }, true,
       false, true},
      {"a trigger barely touched is not a shot", Action::Fire,
       [] { Input::SetPadAxis(PadAxis::RightTrigger, 0.3f); }, false, false, false},
      {"right button aims", Action::Aim, [] { Input::SetMouseButton(1, true); }, true, true, true},
      {"left trigger aims", Action::Aim, [] { Input::SetPadAxis(PadAxis::LeftTrigger, 1); }, true, false,
       true},
      {"X reloads", Action::Reload, [] { Input::SetKey(Key::X, true); }, true, true, true},
      {"R does not reload", Action::Reload, [] { Input::SetKey(Key::R, true); }, false, false, false},
      {"pad west reloads", Action::Reload, [] { Input::SetPadButton(PadButton::West, true); }, true, true,
       true},
      {"wheel down is the next weapon", Action::NextWeapon, [] { Input::AddMouseScroll(-1); }, true, true,
       false},
      {"wheel up is not", Action::NextWeapon, [] { Input::AddMouseScroll(1); }, false, false, false},
      {"wheel up is the previous weapon", Action::PreviousWeapon, [] { Input::AddMouseScroll(1); }, true,
       true, false},
      {"right shoulder is the next weapon", Action::NextWeapon,
       [] { Input::SetPadButton(PadButton::RightShoulder, true); }, true, true, true},
      {"left shoulder the previous", Action::PreviousWeapon,
       [] { Input::SetPadButton(PadButton::LeftShoulder, true); }, true, true, true},
      {"F uses", Action::Use, [] { Input::SetKey(Key::F, true); }, true, true, true},
      {"right shift sprints", Action::Sprint, [] { Input::SetKey(Key::RightShift, true); }, true, true, true},
      {"left stick press sprints", Action::Sprint, [] { Input::SetPadButton(PadButton::LeftStick, true); },
       true, true, true},
      {"the stick pushed forward walks", Action::MoveForward,
       [] { Input::SetPadAxis(PadAxis::LeftY, -0.8f); }, true, false, true},
  };
  for (const Case& c : cases) {
    Input::Reset();
    c.feed();
    EXPECT_EQ(ControlBindings::Held(c.action), c.held) << c.what;
    EXPECT_EQ(ControlBindings::Pressed(c.action), c.pressed) << c.what;
    // No event follows, so what is still held afterwards comes from state that lasts, and the
    // wheel's movement must be gone.
    Input::EndFrame();
    EXPECT_EQ(ControlBindings::Held(c.action), c.heldNextFrame) << c.what << ", a frame later";
    EXPECT_FALSE(ControlBindings::Pressed(c.action)) << c.what << ", a frame later";
  }
}

TEST_F(ControlBindingsInput, NumberKeysNameTheWeaponPlace) {
  EXPECT_EQ(ControlBindings::NumberPressed(), -1);
  for (int n = 0; n <= 9; ++n) {
    // Relies on Num0 to Num9 being consecutive in the Key enum. As 0 is a valid answer, -1 has to
    // mean that no number was pressed.
    const Key k = static_cast<Key>(static_cast<int>(Key::Num0) + n);
    Input::SetKey(k, true);
    EXPECT_EQ(ControlBindings::NumberPressed(), n);
    Input::EndFrame();
    EXPECT_EQ(ControlBindings::NumberPressed(), -1) << "held, not pressed again";
    Input::SetKey(k, false);
  }
}

}  // namespace
