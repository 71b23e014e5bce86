#pragma once
// A car that tails the player closely: only while the player is nearer than followDistance, it
// faces them and is pushed towards them, harder the further they are (up to followSpeed), its
// agent aimed at them at the same speed. Further away it leaves them alone. Runs in the physics
// step.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace kit {
class CharacterMotor;
}

namespace game {

class CarFollowPlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> player;
  float followDistance = 10.0f;
  float followSpeed = 50.0f;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Rigidbody> carRigidbody;
  engine::Ref<kit::CharacterMotor> playerController;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
