/*
 * Flies a rigidbody by turning pilot input into one acceleration per physics step, plus a direct
 * turn of the heading.
 */
#include "kit/flight/DroneFlight.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

void DroneFlight::OnEnable() {
  body_ = GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = body_.get()) {
    // Must be read before SetDrag overwrites it, since OnDisable restores this value.
    savedDrag_ = body->drag();
    body->SetDrag(flightDrag);
    body->WakeUp();
  }
}

void DroneFlight::OnDisable() {
  if (engine::Rigidbody* body = body_.get()) body->SetDrag(savedDrag_);
  last_ = {};
}

void DroneFlight::FixedUpdate() {
  engine::Rigidbody* body = body_.get();
  if (!body || body->isKinematic()) return;
  last_ = input.Read();
  const float dt = engine::Time::fixedDeltaTime();

  const glm::vec3 fwd = transform().forward();
  // Full yaw at 90 degrees per second and a 0.02 s step adds 1.8 degrees.
  const float heading = std::atan2(fwd.x, fwd.z) + glm::radians(last_.yaw * yawRate * dt);
  const glm::quat yawOnly = glm::angleAxis(heading, glm::vec3(0, 1, 0));
  if (last_.yaw != 0) body->MoveRotation(yawOnly);

  // Cancels gravity exactly, so zero lift adds no vertical acceleration; a body without gravity
  // needs no such push.
  const glm::vec3 hover = body->useGravity() ? -engine::Physics::gravity() : glm::vec3(0.0f);
  const glm::vec3 along = yawOnly * glm::vec3(last_.roll, 0, last_.pitch) * moveAcceleration;
  body->AddForce(hover + glm::vec3(0, last_.lift * thrustAcceleration, 0) + along,
                 engine::ForceMode::Acceleration);
}

}  // namespace kit
