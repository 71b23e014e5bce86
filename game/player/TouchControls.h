#pragma once
// The on-screen buttons' state as the kit's controllers read it: Game_Manager's statics seen
// through the car, bike and character touch interfaces.

#include "kit/character/TouchInputSource.h"
#include "kit/vehicles/DriveInput.h"

namespace game {

class TouchDrive final : public kit::TouchDriveSource {
 public:
  float forward() const override;
  float back() const override;
  float steering() const override;
  bool handBrake() const override;
  bool shift() const override;
};

class TouchCharacter final : public kit::TouchInputSource {
 public:
  // The touch scheme has no move stick of its own yet: the keys still walk.
  glm::vec2 moveAxis() const override;
  bool ConsumeJump() override;
};

}  // namespace game
