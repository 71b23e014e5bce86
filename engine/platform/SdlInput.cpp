/*
 * Translates SDL events into calls on Input. Feed sorts events by type and the free functions map
 * SDL's codes to the engine's; a key, button or axis without a counterpart still counts as handled
 * but changes nothing. Controllers are opened and closed by the device events passing through
 * Feed, and pads_ owns the open handles until removal or destruction.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Scales the point and flips y, counting rows from window height minus one so that the bottom row
// maps to 0. With an 800x600 window and a 400x300 picture, (100, 599) becomes (50, 0) and (100, 0)
// becomes (50, 299.5).
glm::vec2 WindowToRender(glm::vec2 point, const PointerMapping& m) {
  // A window size of zero would otherwise be a divisor in the next step.
  const glm::vec2 window = glm::max(glm::vec2(m.windowPoints), glm::vec2(1));
  const glm::vec2 scale = glm::vec2(m.renderSize) / window;
  return {point.x * scale.x, (window.y - 1.0f - point.y) * scale.y};
}

Key KeyFromSdl(SDL_Keycode key) {
  // SDL's codes for these keys are their ASCII values, and the cast relies on Key using the same
  // numbers.
  if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') || key == ' ') return static_cast<Key>(key);
  switch (key) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: break;
  }
  // F1 to F12 are consecutive in SDL, and the sum needs the same run in Key: F5 is F1 + 4 on both
  // sides.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  return Key::None;
}

int MouseButtonFromSdl(uint8_t button) {
  // SDL numbers middle 2 and right 3, while the engine has right 1 and middle 2, so subtracting
  // one would swap them.
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::optional<PadButton> PadButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> PadAxisFromSdl(uint8_t axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

float NormalisePadAxis(PadAxis axis, int16_t value) {
  // -32768 has no positive twin; clamping keeps full left at exactly -1.
  const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  // Triggers have no negative side, so a reading below zero becomes 0, while a stick keeps its
  // sign.
  if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) return std::max(0.0f, v);
  return v;
}

SdlInput::SdlInput() {
  // The outcome is remembered because OpenPad must do nothing without the subsystem, and the
  // destructor must only quit what was started here.
  initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!initialised_) Log::Warning("no game controller support: {}", SDL_GetError());
}

SdlInput::~SdlInput() {
  // Handles are closed while the controller subsystem is still up, which is why quitting it comes
  // last.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  Input::SetPadConnected(false);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::OpenPad(int deviceIndex) {
  if (!initialised_ || !SDL_IsGameController(deviceIndex)) return;
  // A device index shifts as devices come and go, but the instance id stays with a device while it
  // is connected. Comparing ids therefore shows whether this pad is already open, and keeps a
  // repeated event from adding a second handle for it.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads_) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;  // already open
  }
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning("could not open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  pads_.push_back(pad);
  Input::SetPadConnected(true);
  Log::Info("game controller connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
}

void SdlInput::ClosePad(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
  });
  // A removal can name a device that was never opened here, for example one whose opening failed.
  if (it == pads_.end()) return;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  if (pads_.empty()) {
    // A pulled cable must not leave the car steering or a button held.
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) Input::SetPadAxis(static_cast<PadAxis>(a), 0);
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
      Input::SetPadButton(static_cast<PadButton>(b), false);
    Input::SetPadConnected(false);
  }
}

bool SdlInput::Feed(const SDL_Event& e, const PointerMapping& m) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats from a held key are reported as handled but not fed, so Input sees one press and
      // one release.
      if (e.key.repeat) return true;
      const Key k = KeyFromSdl(e.key.keysym.sym);
      if (k != Key::None) Input::SetKey(k, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION: Input::SetMousePosition(WindowToRender({e.motion.x, e.motion.y}, m)); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The press lands where the pointer is, even when no motion came first (touch screens).
      Input::SetMousePosition(WindowToRender({e.button.x, e.button.y}, m));
      const int b = MouseButtonFromSdl(e.button.button);
      if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float dy = e.wheel.preciseY;
      // Flipped scrolling arrives with its sign reversed; negating it gives the same direction
      // whichever way the system is set.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      Input::AddMouseScroll(dy);
      return true;
    }
    // The same field means two things: a device index in the added event, an instance id in the
    // removed one. The two methods are not interchangeable in what they accept.
    case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = PadButtonFromSdl(e.cbutton.button))
        Input::SetPadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (auto a = PadAxisFromSdl(e.caxis.axis)) Input::SetPadAxis(*a, NormalisePadAxis(*a, e.caxis.value));
      return true;
    default: return false;
  }
}

}  // namespace engine
