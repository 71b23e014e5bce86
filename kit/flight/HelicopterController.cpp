/*
 * Each physics step reads the controls, moves the engine force, draws the rotor speed towards what
 * the engine asks for, then lifts and steers the body. Lift scales with the rotor's share of full
 * speed, while the steering torque works at full strength as soon as the rotor turns. Trigger
 * events are separate: they count player colliders and report the first in and the last out.
 */
#include "kit/flight/HelicopterController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

namespace {
// Lands exactly on the target once within maxDelta, so the speed settles instead of swinging
// around it.
float Towards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

float HelicopterController::rotorShare() const {
  const HelicopterRotor* rotor = mainRotor.get();
  // Also keeps the division below from a zero maximum.
  if (!rotor || maxRotorSpeed <= 0) return 0;
  return std::clamp(rotor->rotorSpeed / maxRotorSpeed, 0.0f, 1.0f);
}

void HelicopterController::FixedUpdate() {
  if (!body_) body_ = GetComponent<engine::Rigidbody>();
  engine::Rigidbody* body = body_.get();
  if (!body) return;
  const float dt = engine::Time::fixedDeltaTime();
  // Unflown, the input is neutral: the engine force stays as it is and a turning rotor levels the
  // body.
  const FlightInput in = flown ? input.Read() : FlightInput{};
  const float share = rotorShare();
  // The collective works only on a turning rotor, so a stopped one starts after engineForce is set
  // above 0 from outside.
  if (share > 0) engineForce = std::clamp(engineForce + in.lift * engineForceRate * dt, 0.0f, maxEngineForce);
  if (HelicopterRotor* rotor = mainRotor.get()) {
    const bool running = engineForce > 0;
    // With the defaults a full spin-up takes about 3.3 seconds and a spin-down about 6.7.
    rotor->rotorSpeed = Towards(rotor->rotorSpeed, running ? maxRotorSpeed : 0.0f,
                                (running ? rotorSpinUp : rotorSpinDown) * dt);
  }
  if (share <= 0) return;
  // As an acceleration it does not depend on mass: force 16 at half rotor speed gives 8 m/s² along
  // the body's own up axis.
  body->AddForce(transform().up() * (engineForce * share), engine::ForceMode::Acceleration);
  HoldAttitude(*body, in);
}

void HelicopterController::HoldAttitude(engine::Rigidbody& body, const FlightInput& in) {
  const engine::Transform& t = transform();
  const glm::vec3 right = t.right(), up = t.up(), nose = t.forward();
  // Nose-down pitch is a positive turn about the right axis, a left roll a positive one about the nose.
  const float pitch = std::asin(std::clamp(-nose.y, -1.0f, 1.0f));
  const float roll = std::atan2(right.y, up.y);
  const glm::vec3 w = body.angularVelocity();
  // Pitch and roll steer to an angle, yaw to a turning rate. Full right roll asks for -20 degrees,
  // since a right roll is a negative turn about the nose.
  const float pitchErr = glm::radians(in.pitch * maxTilt) - pitch;
  const float rollErr = glm::radians(-in.roll * maxTilt) - roll;
  const float yawErr = glm::radians(in.yaw * yawRate) - glm::dot(w, up);
  // A damped spring for pitch and roll; yaw has no angle to hold, so releasing the pedal just
  // stops the turn.
  const glm::vec3 accel = right * (tiltStiffness * pitchErr - tiltDamping * glm::dot(w, right)) +
                          nose * (tiltStiffness * rollErr - tiltDamping * glm::dot(w, nose)) +
                          up * (yawResponse * yawErr);
  body.AddTorque(accel, engine::ForceMode::Acceleration);
}

bool HelicopterController::IsPlayer(engine::Collider& other) const {
  if (other.CompareTag(playerTag)) return true;
  engine::Rigidbody* owner = other.attachedRigidbody();
  return owner && owner->CompareTag(playerTag);
}

void HelicopterController::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // A player with two colliders counts 1, then 2, and is announced once.
  if (playerColliders_++ == 0 && onPlayerEnter) onPlayerEnter();
}

void HelicopterController::OnTriggerExit(engine::Collider& other) {
  // After OnDisable has zeroed the count, a late exit must not take it below zero.
  if (!IsPlayer(other) || playerColliders_ == 0) return;
  if (--playerColliders_ == 0 && onPlayerExit) onPlayerExit();
}

void HelicopterController::OnDisable() { playerColliders_ = 0; }

}  // namespace kit
