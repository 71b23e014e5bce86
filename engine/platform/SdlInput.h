#pragma once
// Turns SDL's keyboard, mouse, wheel and game controller events into engine::Input. Pointer
// positions become pixels from the bottom-left of the picture the game draws (the scaled render
// size), which is what the UI's hit tests expect.

#include <SDL.h>

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Input.h"

namespace engine {

struct PointerMapping {
  glm::ivec2 windowPoints{1, 1};  // window size in mouse-event coordinates
  glm::ivec2 renderSize{1, 1};    // the game's drawing size (= Display)
};

// A window point (from the top-left) as render pixels from the bottom-left.
glm::vec2 WindowToRender(glm::vec2 point, const PointerMapping& m);
Key KeyFromSdl(SDL_Keycode key);
// 0 left, 1 right, 2 middle; -1 for other buttons.
int MouseButtonFromSdl(uint8_t button);
std::optional<PadButton> PadButtonFromSdl(uint8_t button);
std::optional<PadAxis> PadAxisFromSdl(uint8_t axis);
// Sticks to -1..1, triggers to 0..1.
float NormalisePadAxis(PadAxis axis, int16_t value);

class SdlInput {
 public:
  // Starts SDL's game controller support; controllers open as they connect.
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // True when the event was input (and fed).
  bool Feed(const SDL_Event& event, const PointerMapping& mapping);
  size_t padCount() const { return pads_.size(); }

 private:
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  bool initialised_ = false;
  std::vector<SDL_GameController*> pads_;
};

}  // namespace engine
