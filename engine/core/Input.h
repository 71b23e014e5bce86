#pragma once
// Input state of the current frame: keys, mouse, gamepad axes and buttons, named axes and the
// "Jump" button. The platform layer feeds it from device events; headless runs script it. It holds
// no device code, so every layer can read it.

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

// Key codes: printable keys are their lower-case ASCII ('a'..'z', '0'..'9', ' '); the rest below.
enum class Key : int {
  None = 0,
  Space = ' ',
  Num0 = '0',
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Escape = 256,
  Return,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// Gamepad buttons, named by position (south = A on most pads).
enum class PadButton : int {
  South,
  East,
  West,
  North,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  LeftStick,  // pressing the stick in
  RightStick,
  Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Input {
 public:
  // --- Reading (game code) ---
  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);  // went down this frame
  static bool GetKeyUp(Key k);    // went up this frame
  static bool anyKey();
  static bool anyKeyDown();
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom-left of the window, as screen-space UI expects.
  static glm::vec2 mousePosition();
  // Pixels the pointer moved since the previous frame; "Mouse X" and "Mouse Y" read it scaled.
  static glm::vec2 mouseDelta();
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static float mouseScrollDelta();
  static bool GetPadButton(PadButton b);
  static bool GetPadButtonDown(PadButton b);
  static float GetPadAxis(PadAxis a);
  static bool padConnected();
  // "Horizontal", "Vertical" (keys and left stick, -1..1), "Mouse X", "Mouse Y" (mouse movement
  // this frame, scaled like the common engines: pixels * 0.1). Unknown names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // "Jump" (space or the south pad button), "Submit", "Cancel". Unknown names read false.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // --- Feeding (platform layer, or tests scripting a headless run) ---
  static void SetKey(Key k, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetMousePosition(glm::vec2 pixelsFromBottomLeft);
  static void AddMouseScroll(float delta);
  static void SetPadButton(PadButton b, bool down);
  static void SetPadAxis(PadAxis a, float value);
  static void SetPadConnected(bool connected);
  // Called by the engine as each frame ends: what was "down this frame" becomes plain "held" and
  // mouse movement restarts from zero. Input fed between frames is seen by the next frame.
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
