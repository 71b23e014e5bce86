/*
 * Move and Jump only record wishes; FixedUpdate turns them into rigidbody velocity, and Update
 * reports the result to the animator. A movement wish lasts until the next Move, a jump wish for
 * one fixed step. Within that step the ground check comes first, because both the choice of
 * acceleration and the jump depend on grounded_. Without a rigidbody the fixed step does nothing.
 */
#include "kit/character/CharacterMotor.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

namespace {

glm::vec3 Flat(const glm::vec3& v) { return glm::vec3(v.x, 0.0f, v.z); }

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  return len <= maxStep || len < 1e-6f ? to : from + d * (maxStep / len);
}

}  // namespace

void CharacterMotor::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  capsule_ = GetComponent<engine::CapsuleCollider>();
  animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void CharacterMotor::Move(const glm::vec3& direction, bool sprint) {
  glm::vec3 flat = Flat(direction);
  const float len = glm::length(flat);
  // Shorter wishes keep their length, so a half-pushed stick walks at half speed.
  if (len > 1.0f) flat /= len;
  wish_ = flat;
  sprint_ = sprint;
}

void CharacterMotor::SetGrounded(bool grounded) { grounded_ = grounded; }

float CharacterMotor::groundSpeed() const {
  engine::Rigidbody* body = body_.get();
  return body ? glm::length(Flat(body->velocity())) : 0.0f;
}

bool CharacterMotor::ProbeGround() const {
  const float radius = capsule_ ? capsule_->radius() : 0.35f;
  // A slightly thinner sphere resting where the capsule's bottom cap is: it starts inside the
  // character's own capsule, which the cast passes by, and touches nothing else while airborne.
  const float probe = radius * 0.9f;
  const glm::vec3 origin = transform().position() + glm::vec3(0, radius, 0);
  // With radius 0.35 the probe is 0.315, its lowest point 0.035 above the feet. A reach of 0.035 +
  // 0.15 = 0.185 takes it exactly groundCheckDistance below them.
  const float reach = (radius - probe) + groundCheckDistance;
  auto hit = engine::Physics::SphereCast(origin, probe, glm::vec3(0, -1, 0), reach, groundLayers,
                                         engine::QueryTriggerInteraction::Ignore);
  return hit.has_value();
}

void CharacterMotor::Turn(const glm::vec3& direction, float dt) {
  // With hardly any wish the character keeps its facing; atan2 of a zero direction would swing it
  // towards +z.
  if (glm::length(direction) < 0.05f) return;
  const glm::vec3 current = Flat(transform().forward());
  const float have = std::atan2(current.x, current.z);
  const float want = std::atan2(direction.x, direction.z);
  // Wrapped into -180 to 180 degrees to turn the short way: from 170 to -170 the raw -340 becomes
  // 20.
  float delta = want - have;
  while (delta > glm::pi<float>()) delta -= glm::two_pi<float>();
  while (delta < -glm::pi<float>()) delta += glm::two_pi<float>();
  const float maxStep = glm::radians(turnSpeed) * dt;
  const float yaw = have + std::clamp(delta, -maxStep, maxStep);
  const glm::quat rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
  if (engine::Rigidbody* body = body_.get()) {
    body->MoveRotation(rotation);
  } else {
    transform().SetRotation(rotation);
  }
}

void CharacterMotor::FixedUpdate() {
  engine::Rigidbody* body = body_.get();
  if (!body) return;
  const float dt = engine::Time::fixedDeltaTime();

  takeOffTimer_ = std::max(0.0f, takeOffTimer_ - dt);
  if (groundCheck_) {
    const bool was = grounded_;
    // At 5.5 m/s a jump has risen only 0.11 m after a 0.02 s step, still within the probe's 0.15
    // m. Without the timer that would count as a landing.
    grounded_ = takeOffTimer_ <= 0 && ProbeGround();
    if (grounded_ && !was) onLanded.Invoke();
  }

  const float speed = sprint_ ? sprintSpeed : walkSpeed;
  glm::vec3 velocity = body->velocity();
  const glm::vec3 target = wish_ * speed;
  if (grounded_) {
    // At acceleration 25 and a 0.02 s step the speed changes by at most 0.5 m/s, so reaching a
    // walk of 2.5 from rest takes five steps. The vertical part is left alone, so falling goes on
    // undisturbed.
    const glm::vec3 flat = MoveTowards(Flat(velocity), target, acceleration * dt);
    velocity.x = flat.x;
    velocity.z = flat.z;
  } else if (glm::length(wish_) > 0.01f) {
    // In the air only steering counts: letting go keeps the momentum of the jump.
    const glm::vec3 flat = MoveTowards(Flat(velocity), target, acceleration * airControl * dt);
    velocity.x = flat.x;
    velocity.z = flat.z;
  }

  if (jumpWanted_ && grounded_) {
    velocity.y = jumpSpeed;
    grounded_ = false;
    takeOffTimer_ = 0.15f;
    onJumped.Invoke();
  }
  // Cleared even when airborne, so a press in mid-air doesn't cause a jump on landing.
  jumpWanted_ = false;
  body->SetVelocity(velocity);
  Turn(wish_, dt);
}

void CharacterMotor::Update() {
  engine::Animator* animator = animator_.get();
  if (!animator || !animator->controller()) return;
  if (animator->HasParameter(groundedParameter)) animator->SetBool(groundedParameter, grounded_);
  if (animator->HasParameter(speedParameter)) animator->SetFloat(speedParameter, groundSpeed());
}

}  // namespace kit
