#pragma once
// The aiming mark at the screen's centre: four short bars round a dot, drawn from plain
// rectangles, shown only while its shooter aims. Shots go through the centre whether it shows or
// not; the mark only tells the player where.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace kit {

class ShooterInput;

class Crosshair : public engine::Behaviour {
 public:
  engine::Ref<ShooterInput> shooter;

  // A HUD canvas named "Crosshair" holding the mark ("CrosshairMarks"), following `aimer`.
  static Crosshair* Build(ShooterInput& aimer);
  bool shown() const;

  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> marks_;
};

}  // namespace kit
