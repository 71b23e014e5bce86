/*
 * Answers whether a game action is held or was just pressed by looking up its row in one fixed
 * table and asking engine::Input about each key, mouse input and pad input in that row. The same
 * rows supply the default keys and, through the name functions, the printed Markdown table, so a
 * change to a row reaches all of them. Nothing is remembered between calls: the answers come from
 * Input's current state. The table is indexed by the Action value, so its order has to follow the
 * enum.
 */
#include "engine/platform/ControlBindings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

using K = Key;
using M = MouseInput;
using P = PadInput;

// Built on the first call and shared from then on, so references and spans into it stay valid
// while the program runs. A new action needs its row at the same position as in the enum, since
// Of() indexes by value. Rows that leave out the mouse or pad get None. Rows may share an input:
// Space serves Jump, HandBrake and FlyUp, and nothing here looks at the mode, so the caller must
// ask only for actions that fit the moment.
const std::vector<ControlBinding>& Table() {
  // One binding per line reads as the table it is.
  // clang-format off
  static const std::vector<ControlBinding> table{
      {Action::MoveForward, "On foot", "walk forward (drive: throttle; fly: nose down)", {K::W, K::Up}, M::None, P::LeftStickUp},
      {Action::MoveBack, "On foot", "walk back (drive: brake, reverse)", {K::S, K::Down}, M::None, P::LeftStickDown},
      {Action::MoveLeft, "On foot", "step left (drive: steer; fly: roll)", {K::A, K::Left}, M::None, P::LeftStickLeft},
      {Action::MoveRight, "On foot", "step right (drive: steer; fly: roll)", {K::D, K::Right}, M::None, P::LeftStickRight},
      {Action::Look, "On foot", "turn the camera", {}, M::Movement, P::RightStick},
      {Action::Jump, "On foot", "jump", {K::Space}, M::None, P::South},
      {Action::Sprint, "On foot", "sprint while held", {K::LeftShift, K::RightShift}, M::None, P::LeftStickPress},
      {Action::Use, "On foot", "get in or out of a vehicle, use", {K::F}, M::None, P::North},
      {Action::Aim, "On foot", "aim over the shoulder while held", {}, M::RightButton, P::LeftTrigger},
      {Action::Fire, "On foot", "fire at the crosshair", {}, M::LeftButton, P::RightTrigger},
      // R stays free: it restarts the scene once the police are after the player.
      {Action::Reload, "On foot", "reload (an empty magazine reloads by itself)", {K::X}, M::None, P::West},
      {Action::Melee, "On foot", "punch or strike", {K::Q}, M::MiddleButton, P::RightStickPress},
      {Action::NextWeapon, "On foot", "next weapon", {}, M::WheelDown, P::RightShoulder},
      {Action::PreviousWeapon, "On foot", "previous weapon", {}, M::WheelUp, P::LeftShoulder},
      {Action::SelectWeapon, "On foot", "weapon by its place; 0 puts it away",
       {K::Num1, K::Num2, K::Num3, K::Num4, K::Num5, K::Num6, K::Num7, K::Num8, K::Num9, K::Num0}},
      {Action::HandBrake, "Driving", "hand brake", {K::Space}, M::None, P::South},
      {Action::Boost, "Driving", "boost while held", {K::LeftShift, K::RightShift}},
      {Action::GearUp, "Driving", "gear up (manual gearbox)", {K::E}},
      {Action::GearDown, "Driving", "gear down (manual gearbox)", {K::Q}},
      {Action::FlyUp, "Flying", "more lift", {K::Space}},
      {Action::FlyDown, "Flying", "less lift", {K::LeftControl}},
      {Action::YawLeft, "Flying", "turn left", {K::Q}},
      {Action::YawRight, "Flying", "turn right", {K::E}},
      {Action::CameraView, "Flying", "first or third person (jetpack)", {K::V}},
      {Action::Back, "Anywhere", "back, close a panel", {K::Escape}, M::None, P::East},
      {Action::Fullscreen, "Anywhere", "window or full screen", {K::F11}},
      {Action::Screenshot, "Anywhere", "screenshot", {K::F12}},
  };
  // clang-format on
  return table;
}

// A stick has to pass half its travel before it counts as held.
constexpr float kStickDeadZone = 0.5f;

// Turns analogue inputs into yes or no by threshold, with a strict comparison: a trigger at
// exactly 0.5 is not held.
bool PadHeld(PadInput pad) {
  switch (pad) {
    case P::None: return false;
    case P::South: return Input::GetPadButton(PadButton::South);
    case P::East: return Input::GetPadButton(PadButton::East);
    case P::West: return Input::GetPadButton(PadButton::West);
    case P::North: return Input::GetPadButton(PadButton::North);
    case P::LeftShoulder: return Input::GetPadButton(PadButton::LeftShoulder);
    case P::RightShoulder: return Input::GetPadButton(PadButton::RightShoulder);
    case P::LeftStickPress: return Input::GetPadButton(PadButton::LeftStick);
    case P::RightStickPress: return Input::GetPadButton(PadButton::RightStick);
    case P::LeftTrigger: return Input::GetPadAxis(PadAxis::LeftTrigger) > ControlBindings::kTriggerPressed;
    case P::RightTrigger: return Input::GetPadAxis(PadAxis::RightTrigger) > ControlBindings::kTriggerPressed;
    // A whole stick is measured by its distance from the centre, a direction by one axis alone. At
    // 0.4 on both axes the distance is about 0.57, so the stick is held, yet none of its four
    // directions is.
    case P::LeftStick:
      return std::hypot(Input::GetPadAxis(PadAxis::LeftX), Input::GetPadAxis(PadAxis::LeftY)) >
             kStickDeadZone;
    case P::RightStick:
      return std::hypot(Input::GetPadAxis(PadAxis::RightX), Input::GetPadAxis(PadAxis::RightY)) >
             kStickDeadZone;
    // Pad sticks report +1 for down.
    case P::LeftStickUp: return Input::GetPadAxis(PadAxis::LeftY) < -kStickDeadZone;
    case P::LeftStickDown: return Input::GetPadAxis(PadAxis::LeftY) > kStickDeadZone;
    case P::LeftStickLeft: return Input::GetPadAxis(PadAxis::LeftX) < -kStickDeadZone;
    case P::LeftStickRight: return Input::GetPadAxis(PadAxis::LeftX) > kStickDeadZone;
  }
  return false;
}

// Only buttons have an edge; a trigger or stick held down reads as held, never as pressed.
bool PadPressed(PadInput pad) {
  switch (pad) {
    case P::South: return Input::GetPadButtonDown(PadButton::South);
    case P::East: return Input::GetPadButtonDown(PadButton::East);
    case P::West: return Input::GetPadButtonDown(PadButton::West);
    case P::North: return Input::GetPadButtonDown(PadButton::North);
    case P::LeftShoulder: return Input::GetPadButtonDown(PadButton::LeftShoulder);
    case P::RightShoulder: return Input::GetPadButtonDown(PadButton::RightShoulder);
    case P::LeftStickPress: return Input::GetPadButtonDown(PadButton::LeftStick);
    case P::RightStickPress: return Input::GetPadButtonDown(PadButton::RightStick);
    // Triggers and sticks end here, so Pressed(Action::Aim) answers to the right mouse button but
    // not to the left trigger.
    default: return false;
  }
}

// The button numbers are Input's: 0 left, 1 right, 2 middle. The wheel and movement have no
// lasting state, so they count as held only in a frame that reports some motion.
bool MouseHeld(MouseInput mouse) {
  switch (mouse) {
    case M::LeftButton: return Input::GetMouseButton(0);
    case M::RightButton: return Input::GetMouseButton(1);
    case M::MiddleButton: return Input::GetMouseButton(2);
    // Turning the wheel towards the screen scrolls up: positive.
    case M::WheelUp: return Input::mouseScrollDelta() > 0;
    case M::WheelDown: return Input::mouseScrollDelta() < 0;
    case M::Movement: return Input::GetAxisRaw("Mouse X") != 0 || Input::GetAxisRaw("Mouse Y") != 0;
    case M::None: return false;
  }
  return false;
}

// A wheel turn has no separate down edge, so its per-frame motion serves as the press. Movement
// never counts as pressed, which leaves Pressed(Action::Look) false at all times, as that row has
// no keys and its pad input is a stick.
bool MousePressed(MouseInput mouse) {
  switch (mouse) {
    case M::LeftButton: return Input::GetMouseButtonDown(0);
    case M::RightButton: return Input::GetMouseButtonDown(1);
    case M::MiddleButton: return Input::GetMouseButtonDown(2);
    case M::WheelUp:
    case M::WheelDown: return MouseHeld(mouse);
    default: return false;
  }
}

}  // namespace

std::span<const ControlBinding> ControlBindings::all() { return Table(); }

// Constant-time lookup without a range check: the value must be a declared Action. A row out of
// place would silently hand back another action's binding.
const ControlBinding& ControlBindings::Of(Action action) {
  // The table lists the actions in their declared order.
  return Table()[static_cast<size_t>(action)];
}

// Look, Aim, Fire and the two weapon-step actions have no keys, so they give Key::None here.
Key ControlBindings::FirstKey(Action action) {
  const ControlBinding& b = Of(action);
  return b.keys.empty() ? Key::None : b.keys.front();
}

// The inputs of a row are alternatives: one of them is enough, and the test stops at the first
// that is held.
bool ControlBindings::Held(Action action) {
  const ControlBinding& b = Of(action);
  return std::any_of(b.keys.begin(), b.keys.end(), [](Key k) { return Input::GetKey(k); }) ||
         MouseHeld(b.mouse) || PadHeld(b.pad);
}

// Mirrors Held() with the edge queries. Each input is judged by itself, so pressing Up while W is
// already down reports MoveForward as pressed again.
bool ControlBindings::Pressed(Action action) {
  const ControlBinding& b = Of(action);
  return std::any_of(b.keys.begin(), b.keys.end(), [](Key k) { return Input::GetKeyDown(k); }) ||
         MousePressed(b.mouse) || PadPressed(b.pad);
}

int ControlBindings::NumberPressed() {
  // The row lists 1 to 9 and then 0, so when several go down in one frame the lowest of 1 to 9
  // wins and 0 comes last.
  for (Key k : Of(Action::SelectWeapon).keys) {
    // Needs Num0 to Num9 to be consecutive in Key: Num3 minus Num0 gives 3.
    if (Input::GetKeyDown(k)) return static_cast<int>(k) - static_cast<int>(Key::Num0);
  }
  // 0 is a real answer, so "no key" needs a value outside 0 to 9.
  return -1;
}

// The returned views point at static text, so callers may keep them. Named keys are matched first;
// letters, digits and function keys are then worked out from the key's numeric value.
std::string_view ControlBindings::KeyName(Key key) {
  switch (key) {
    case Key::Space: return "Space";
    case Key::Escape: return "Esc";
    case Key::Return: return "Enter";
    case Key::Tab: return "Tab";
    case Key::Backspace: return "Backspace";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::LeftShift: return "Left Shift";
    case Key::RightShift: return "Right Shift";
    case Key::LeftControl: return "Left Ctrl";
    case Key::RightControl: return "Right Ctrl";
    case Key::LeftAlt: return "Left Alt";
    case Key::RightAlt: return "Right Alt";
    default: break;
  }
  // One-character views are cut from these strings, which avoids building a string for each call.
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view kDigits = "0123456789";
  static constexpr std::string_view kF[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                            "F7", "F8", "F9", "F10", "F11", "F12"};
  const int k = static_cast<int>(key);
  // Relies on letter keys carrying their lower-case character codes: a value of 'c' gives index 2
  // and the name "C". Digit keys work the same way from '0'.
  if (k >= 'a' && k <= 'z') return kLetters.substr(static_cast<size_t>(k - 'a'), 1);
  if (k >= '0' && k <= '9') return kDigits.substr(static_cast<size_t>(k - '0'), 1);
  // Needs F1 to F12 to be consecutive in Key; the range check also keeps the index inside the
  // twelve names.
  if (k >= static_cast<int>(Key::F1) && k <= static_cast<int>(Key::F12))
    return kF[k - static_cast<int>(Key::F1)];
  // A key without a name still yields visible text, so a table row using one shows "?" and not an
  // empty cell. Key::None is not singled out either.
  return "?";
}

// None gives an empty name, which leaves the cell blank in Markdown().
std::string_view ControlBindings::MouseName(MouseInput mouse) {
  switch (mouse) {
    case M::None: return "";
    case M::LeftButton: return "left button";
    case M::RightButton: return "right button";
    case M::MiddleButton: return "middle button";
    case M::WheelUp: return "wheel up";
    case M::WheelDown: return "wheel down";
    case M::Movement: return "move";
  }
  return "";
}

// The face buttons carry both a letter and their position, since pads differ in what is printed on
// them.
std::string_view ControlBindings::PadName(PadInput pad) {
  switch (pad) {
    case P::None: return "";
    case P::South: return "A (south)";
    case P::East: return "B (east)";
    case P::West: return "X (west)";
    case P::North: return "Y (north)";
    case P::LeftShoulder: return "left shoulder";
    case P::RightShoulder: return "right shoulder";
    case P::LeftStickPress: return "left stick press";
    case P::RightStickPress: return "right stick press";
    case P::LeftStick: return "left stick";
    case P::RightStick: return "right stick";
    case P::LeftTrigger: return "left trigger";
    case P::RightTrigger: return "right trigger";
    case P::LeftStickUp: return "left stick up";
    case P::LeftStickDown: return "left stick down";
    case P::LeftStickLeft: return "left stick left";
    case P::LeftStickRight: return "left stick right";
  }
  return "";
}

// Sprint, for example, gets "Left Shift / Right Shift" in the key column and "left stick press" in
// the pad column, with the mouse column blank. The mode and description go in unescaped, so a
// vertical bar in either would split the cell.
std::string ControlBindings::Markdown() {
  std::string out = "| Mode | Action | Keys | Mouse | Pad |\n|---|---|---|---|---|\n";
  for (const ControlBinding& b : Table()) {
    std::string keys;
    for (Key k : b.keys) {
      // The separator goes before every key but the first, so a row without keys stays empty.
      if (!keys.empty()) keys += " / ";
      keys += KeyName(k);
    }
    out +=
        fmt::format("| {} | {} | {} | {} | {} |\n", b.mode, b.what, keys, MouseName(b.mouse), PadName(b.pad));
  }
  return out;
}

}  // namespace engine
