/*
 * Each physics step counts a timer down and, once it has run out and the body is fast enough over
 * the ground, raises one vehicle threat.
 */
#include "kit/traffic/VehicleThreatSource.h"

#include <glm/glm.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/Threats.h"

namespace kit {

void VehicleThreatSource::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

void VehicleThreatSource::FixedUpdate() {
  timer_ -= engine::Time::fixedDeltaTime();
  const engine::Rigidbody* body = body_.get();
  if (!body || timer_ > 0) return;
  glm::vec3 velocity = body->velocity();
  velocity.y = 0;
  const float speed = glm::length(velocity);
  // The timer is not restarted here, so a slow car that speeds up warns at once.
  if (speed < minSpeed) return;
  timer_ = interval;
  Threat threat;
  threat.kind = ThreatKind::Vehicle;
  threat.position = transform().position();
  threat.direction = velocity / speed;
  threat.radius = std::max(minRadius, speed * warningSeconds);
  ++raised_;
  RaiseThreat(threat);
}

}  // namespace kit
