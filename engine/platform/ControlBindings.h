#pragma once
// Every control a person at a desk or with a pad has, in one table: the packages read their
// actions through it, their configurable keys start from it and the README prints it, so what a
// player reads is what the game does. Pure data over engine::Input: no device code here.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

enum class Action {
  // On foot.
  MoveForward,
  MoveBack,
  MoveLeft,
  MoveRight,
  Look,
  Jump,
  Sprint,
  Use,  // enter or leave a vehicle, take what is at hand
  Aim,
  Fire,
  Reload,
  Melee,
  NextWeapon,
  PreviousWeapon,
  SelectWeapon,  // the number keys: 1 the first weapon carried, 0 bare fists
  // Driving.
  HandBrake,
  Boost,
  GearUp,
  GearDown,
  // Flying.
  FlyUp,
  FlyDown,
  YawLeft,
  YawRight,
  CameraView,
  // Anywhere.
  Back,
  Fullscreen,
  Screenshot,
};

enum class MouseInput { None, LeftButton, RightButton, MiddleButton, WheelUp, WheelDown, Movement };
enum class PadInput {
  None,
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  LeftStickPress,
  RightStickPress,
  LeftStick,
  RightStick,
  LeftTrigger,
  RightTrigger,
  LeftStickUp,
  LeftStickDown,
  LeftStickLeft,
  LeftStickRight,
};

struct ControlBinding {
  Action action;
  std::string_view mode;  // "On foot", "Driving", "Flying", "Anywhere"
  std::string_view what;  // what it does, as the README says it
  std::vector<Key> keys;  // first is the one a configurable package starts from
  MouseInput mouse = MouseInput::None;
  PadInput pad = PadInput::None;
};

class ControlBindings {
 public:
  // Triggers count as pressed beyond this much travel.
  static constexpr float kTriggerPressed = 0.5f;

  static std::span<const ControlBinding> all();
  // The row of an action; every action has exactly one.
  static const ControlBinding& Of(Action action);
  // The first key of the action's row, Key::None when it has no key.
  static Key FirstKey(Action action);

  // Whether any key, mouse button or pad input of the action is held this frame. Wheel rows count
  // a wheel turn this frame; stick rows a stick past its dead zone.
  static bool Held(Action action);
  // Went down this frame (keys, mouse and pad buttons; a wheel turn counts once).
  static bool Pressed(Action action);
  // Number key pressed this frame: 1..9 for the weapon of that place, 0 for bare fists, -1 none.
  static int NumberPressed();

  static std::string_view KeyName(Key key);
  static std::string_view MouseName(MouseInput mouse);
  static std::string_view PadName(PadInput pad);
  // The README's controls section: one Markdown table, a row per binding, in table order.
  static std::string Markdown();
};

}  // namespace engine
