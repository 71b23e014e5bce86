#pragma once
// The arrow over the car that points at the next checkpoint.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class LookAtTarget : public engine::Behaviour {
 public:
  static LookAtTarget* instance();

  engine::Ref<engine::Transform> target;

  // Opens the target's gate: enables its box collider.
  void GoToNextPoint();

  void Awake() override;
  void Update() override;
};

}  // namespace game
