/*
 * Checks the way from SDL's codes and events to the engine's input state, first through the
 * conversion functions and then through SdlInput as a whole. The last test hands events it built
 * itself straight to Feed, without SDL's queue, and reads the results back from the static Input
 * queries.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/harness/Harness.h"
#include "engine/platform/SdlInput.h"

using namespace engine;

namespace {

// A code with no engine counterpart shows up differently for each device: Key::None for a key, -1
// for a mouse button, an empty optional for a pad button.
TEST(SdlInputTest, KeysButtonsAndAxesMapToTheEngines) {
  const std::pair<SDL_Keycode, Key> keys[] = {
      {SDLK_a, Key::A},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Num0},
      {SDLK_9, Key::Num9},
      {SDLK_SPACE, Key::Space},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_UP, Key::Up},
      {SDLK_RSHIFT, Key::RightShift},
      {SDLK_F1, Key::F1},
      {SDLK_F12, Key::F12},
      {SDLK_F13, Key::None},
      {SDLK_CAPSLOCK, Key::None},
  };
  for (auto [sdl, key] : keys) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);

  // The engine numbers right before middle, while SDL has middle as 2 and right as 3, so
  // subtracting one from SDL's value would swap them.
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), -1);
  EXPECT_EQ(PadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), PadButton::South);
  EXPECT_EQ(PadButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), PadButton::North);
  EXPECT_EQ(PadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadButton::DPadRight);
  EXPECT_EQ(PadButtonFromSdl(SDL_CONTROLLER_BUTTON_LEFTSTICK), PadButton::LeftStick);
  EXPECT_EQ(PadButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt);

  struct AxisCase {
    PadAxis axis;
    int16_t raw;
    float expected;
  };
  // Raw values are divided by 32767, so -32768 would land just below -1 and has to be clamped.
  // Triggers have no negative side: a raw -5 gives 0.
  const AxisCase axes[] = {
      {PadAxis::LeftX, 32767, 1.0f},       {PadAxis::LeftX, -32768, -1.0f},
      {PadAxis::LeftY, 0, 0.0f},           {PadAxis::RightY, 16384, 16384.0f / 32767.0f},
      {PadAxis::LeftTrigger, 32767, 1.0f}, {PadAxis::RightTrigger, -5, 0.0f},
  };
  for (const AxisCase& c : axes) EXPECT_FLOAT_EQ(NormalisePadAxis(c.axis, c.raw), c.expected);
}

TEST(SdlInputTest, PointerPositionsCountFromTheBottomLeftOfTheScaledPicture) {
  struct Case {
    glm::vec2 point;
    PointerMapping mapping;
    glm::vec2 expected;
  };
  // y is flipped in window points before it is scaled, as (height - 1 - y) * scale: the third case
  // gives (720 - 1 - 360) * 0.75 = 269.25. Scaling first and flipping within 540 rows would give
  // 269.
  const Case cases[] = {
      {{0, 0}, {{1280, 720}, {1280, 720}}, {0, 719}},           // top-left corner
      {{1279, 719}, {{1280, 720}, {1280, 720}}, {1279, 0}},     // bottom-right corner
      {{640, 360}, {{1280, 720}, {960, 540}}, {480, 269.25f}},  // render scale 0.75
      {{100, 50}, {{640, 360}, {1280, 720}}, {200, 618}},       // high-dpi: 2 pixels per point
  };
  for (const Case& c : cases) {
    const glm::vec2 r = WindowToRender(c.point, c.mapping);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
  }
}

SDL_Event Event(uint32_t type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(SdlInputTest, EventsFeedEngineInput) {
  Harness h;  // a fresh Input
  SdlInput input;
  const PointerMapping m{{1280, 720}, {640, 360}};

  SDL_Event key = Event(SDL_KEYDOWN);
  key.key.keysym.sym = SDLK_w;
  EXPECT_TRUE(input.Feed(key, m));
  SDL_Event press = Event(SDL_MOUSEBUTTONDOWN);
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 200;
  press.button.y = 100;
  input.Feed(press, m);
  SDL_Event wheel = Event(SDL_MOUSEWHEEL);
  wheel.wheel.preciseY = 1.5f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  input.Feed(wheel, m);
  SDL_Event stick = Event(SDL_CONTROLLERAXISMOTION);
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  stick.caxis.value = -32768;
  input.Feed(stick, m);
  SDL_Event pad = Event(SDL_CONTROLLERBUTTONDOWN);
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  input.Feed(pad, m);

  // No Step lies between feeding and asking, so the presses still count as this frame's.
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 309.5f));  // half scale, from the bottom
  // A flipped wheel reports the opposite sign, so 1.5 has to arrive negated.
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -1.5f);
  EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::LeftX), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));

  SDL_Event release = Event(SDL_KEYUP);
  release.key.keysym.sym = SDLK_w;
  input.Feed(release, m);
  // Press and release fall within one frame here; the release must still be reported while the key
  // no longer counts as held.
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::W));

  EXPECT_FALSE(input.Feed(Event(SDL_WINDOWEVENT), m));  // not input
}

}  // namespace
