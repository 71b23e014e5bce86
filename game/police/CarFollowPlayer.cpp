/*
 * Turns and pushes a car towards a nearby player on each physics step, sending the same goal and
 * speed to its agent.
 */
#include "game/police/CarFollowPlayer.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/CharacterMotor.h"

namespace game {

void CarFollowPlayer::Start() {
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  if (!carRigidbody) carRigidbody = GetComponent<engine::Rigidbody>();
  if (engine::Transform* p = player.get(); p && !playerController)
    playerController = p->gameObject().GetComponent<kit::CharacterMotor>();
}

void CarFollowPlayer::FixedUpdate() {
  const engine::Transform* p = player.get();
  // A followDistance of 0 would divide by zero in the speed below.
  if (!p || followDistance <= 0) return;
  const glm::vec3 to = p->position() - transform().position();
  const float d = glm::length(to);
  if (d >= followDistance) return;
  // Speed grows with distance: with the defaults, a player 5 m away gives 50 * 5 / 10 = 25.
  const float s = std::clamp(followSpeed * d / followDistance, 0.0f, followSpeed);
  if (engine::NavMeshAgent* nav = agent.get()) {
    nav->SetDestination(p->position());
    nav->SetSpeed(s);
  }
  engine::Rigidbody* body = carRigidbody.get();
  if (!body || d < 1e-4f) return;
  const glm::vec3 flat(to.x, 0, to.z);
  // Only yaw is set, so height differences never tilt the car. A player straight above gives no
  // heading, and the rotation is left alone.
  if (glm::length(flat) > 1e-4f)
    body->MoveRotation(glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0)));
  body->AddForce(to / d * s, engine::ForceMode::Acceleration);
}

}  // namespace game
