#pragma once
// Hover flight for whatever rigidbody it sits on (the jetpack flies the player's body with it):
// thrust holds it against gravity and climbs or sinks, pitch and roll push it along the heading's
// ground plane, yaw turns the heading. The body may have its rotation frozen: the heading turns
// the body directly, never through torque.

#include "engine/core/Component.h"
#include "kit/flight/FlightInput.h"

namespace engine {
class Rigidbody;
}

namespace kit {

class DroneFlight : public engine::Behaviour {
 public:
  float thrustAcceleration = 8;  // m/s² up or down at full lift input, beyond hovering
  float moveAcceleration = 14;   // m/s² along the ground plane at full pitch or roll
  float yawRate = 90;            // degrees per second
  // Linear drag of the body while flying; the previous drag comes back when flight ends.
  float flightDrag = 1.5f;
  FlightInputSource input;

  const FlightInput& lastInput() const { return last_; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  FlightInput last_;
  float savedDrag_ = 0;
};

}  // namespace kit
