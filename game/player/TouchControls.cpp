/*
 * Answers the kit's drive and character queries afresh on each call, merging Game_Manager's
 * statics with the key and pad bindings.
 */
#include "game/player/TouchControls.h"

#include <algorithm>

#include "engine/platform/ControlBindings.h"
#include "game/player/Game_Manager.h"

namespace game {

// A held on-screen button wins; with none held the keys and the pad press the same controls.
float TouchDrive::forward() const {
  // The throttle is one signed axis: forward takes its positive half and back its negative half,
  // so -0.6 reads as forward 0 and back -0.6.
  return Game_Manager::accelFwd != 0 ? Game_Manager::accelFwd : std::max(0.0f, kit::ReadDriveKeys().throttle);
}
float TouchDrive::back() const {
  return Game_Manager::accelBack != 0 ? Game_Manager::accelBack
                                      : std::min(0.0f, kit::ReadDriveKeys().throttle);
}
float TouchDrive::steering() const {
  return Game_Manager::steerAmount != 0 ? Game_Manager::steerAmount : kit::ReadDriveKeys().steer;
}
bool TouchDrive::handBrake() const { return Game_Manager::brake || kit::ReadDriveKeys().handBrake; }
bool TouchDrive::shift() const { return Game_Manager::shift || kit::ReadDriveKeys().shift; }

glm::vec2 TouchCharacter::moveAxis() const {
  using engine::Action;
  using engine::ControlBindings;
  // Opposite controls held together cancel to 0. The result is not normalised: forward and right
  // give (1, 1), longer than 1.
  const float x = (ControlBindings::Held(Action::MoveRight) ? 1.0f : 0.0f) -
                  (ControlBindings::Held(Action::MoveLeft) ? 1.0f : 0.0f);
  const float y = (ControlBindings::Held(Action::MoveForward) ? 1.0f : 0.0f) -
                  (ControlBindings::Held(Action::MoveBack) ? 1.0f : 0.0f);
  return {x, y};
}

bool TouchCharacter::ConsumeJump() {
  const bool wanted = Game_Manager::jump || engine::ControlBindings::Pressed(engine::Action::Jump);
  // Cleared on every call, so one button press is reported once.
  Game_Manager::jump = false;
  return wanted;
}

}  // namespace game
