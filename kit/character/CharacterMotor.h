#pragma once
// Moves a character's dynamic, upright rigidbody: walk and sprint towards a wished direction, turn
// to face it, jump from the ground. Ground is found by a short sphere cast under the capsule each
// fixed step; flight modes switch the check off and say themselves whether the character stands.
//
// Inputs (Move, Jump) are wishes for the coming fixed steps; CharacterInput or an AI sets them.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class Animator;
}  // namespace engine

namespace kit {

class CharacterMotor : public engine::Behaviour {
 public:
  float walkSpeed = 2.5f;      // m/s
  float sprintSpeed = 6.0f;    // m/s
  float jumpSpeed = 5.5f;      // upward m/s at take-off
  float acceleration = 25.0f;  // m/s² towards the wished ground speed
  float airControl = 0.3f;     // share of the acceleration available in the air
  float turnSpeed = 540.0f;    // degrees per second
  // How far below the capsule the ground may lie and still count as under the feet.
  float groundCheckDistance = 0.15f;
  int groundLayers = engine::LayerMask::kDefaultRaycastLayers;
  // Animator parameters written each frame when the animator has them.
  const char* groundedParameter = "OnGround";
  const char* speedParameter = "Forward";

  // World direction on the ground plane; longer than 1 is cut to 1.
  void Move(const glm::vec3& direction, bool sprint = false);
  // One jump, taken at the next fixed step when grounded; dropped otherwise.
  void Jump() { jumpWanted_ = true; }

  bool groundCheck() const { return groundCheck_; }
  void SetGroundCheck(bool on) { groundCheck_ = on; }
  // While the check is off this is the truth; with it on the next check overrides it.
  void SetGrounded(bool grounded);
  bool isGrounded() const { return grounded_; }
  bool isSprinting() const { return sprint_ && glm::length(wish_) > 0.01f; }
  // Horizontal speed the body has, m/s.
  float groundSpeed() const;

  engine::Signal<> onJumped{"onJumped"};
  engine::Signal<> onLanded{"onLanded"};

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  bool ProbeGround() const;
  void Turn(const glm::vec3& direction, float dt);

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::CapsuleCollider> capsule_;
  engine::Ref<engine::Animator> animator_;
  glm::vec3 wish_{0.0f};
  bool sprint_ = false;
  bool jumpWanted_ = false;
  bool groundCheck_ = true;
  bool grounded_ = false;
  // Seconds left in which the ground is not looked for, so a take-off is not read as standing.
  float takeOffTimer_ = 0;
};

}  // namespace kit
