/*
 * Each frame the officer measures the target's ground speed, walks towards the middle of its
 * distance band when outside it, and shoots only while standing. moving_ links the steps:
 * Reposition sets it when a path is accepted, and Update clears it once the band is reached.
 */
#include "kit/character/AIArmedPolice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "kit/character/ShooterManager.h"

namespace kit {

namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void AIArmedPolice::Start() {
  AICharacter::Start();
  if (engine::NavMeshAgent* a = agent()) a->SetSpeed(moveSpeed);
}

// At the default values, 10 m and 4 m/s give 2 + 2 + 6 = 10 degrees; 20 m and 15 m/s give 28.5,
// cut to 25.
float AIArmedPolice::SpreadAt(float distance, float speed) const {
  return std::clamp(spreadDegrees + spreadPerMetre * distance + spreadPerSpeed * speed, 0.0f,
                    maxSpreadDegrees);
}

void AIArmedPolice::TrackTarget(const glm::vec3& at) {
  const float dt = engine::Time::deltaTime();
  // The first call has no earlier position to compare with, and a paused frame would divide by
  // zero; both only store the position.
  if (tracking_ && dt > 0) {
    // Smoothed over about a fifth of a second: one frame's step is too jumpy to aim by.
    const float now = FlatDistance(at, lastTargetAt_) / dt;
    // A 0.02 s frame gives k = 0.1, so a target that jumps from rest to 5 m/s reads 0.5 after one
    // frame.
    const float k = std::min(1.0f, dt / 0.2f);
    targetSpeed_ += (now - targetSpeed_) * k;
  }
  lastTargetAt_ = at;
  tracking_ = true;
}

void AIArmedPolice::Reposition(const glm::vec3& goal) {
  engine::NavMeshAgent* a = agent();
  const glm::vec3 me = transform().position();
  glm::vec3 fromTarget = me - goal;
  fromTarget.y = 0;
  // Standing on the target leaves no direction to normalise, so back away from where the officer
  // faces.
  if (glm::length(fromTarget) < 1e-3f) fromTarget = -transform().forward();
  const float keep = 0.5f * (minDistance + maxDistance);
  const glm::vec3 stand = goal + glm::normalize(fromTarget) * keep;
  // Compares wanted spots, not the sampled ones, so a new path is requested only after the spot
  // has shifted by a metre.
  if (moving_ && FlatDistance(stand, lastGoal_) < 1.0f) return;
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(stand, 4.0f, hit, areaMask)) {
    a->SetIsStopped(false);
    moving_ = a->SetDestination(hit.position);
    lastGoal_ = stand;
  }
}

void AIArmedPolice::Update() {
  engine::NavMeshAgent* a = agent();
  engine::Transform* t = target();
  if (!a || !t || isDead() || !a->isOnNavMesh()) return;
  if (!TargetAlive()) {
    if (a->hasPath()) a->ResetPath();
    return;
  }
  const glm::vec3 goal = t->position();
  // Comes before the sight check, so the speed stays current while the target is too far to see.
  TrackTarget(goal);
  const float d = FlatDistance(transform().position(), goal);
  if (d > sightDistance) return;

  if (d < minDistance || d > maxDistance) {
    Reposition(goal);
  } else if (moving_) {
    // Inside the band: stand and shoot.
    a->ResetPath();
    moving_ = false;
  }
  // An officer outside the band with no path to walk still shoots from where it stands, if within
  // range.
  if (!moving_ && d <= shootRange) {
    Face(goal);
    if (ShooterManager* gun = GetComponent<ShooterManager>())
      gun->FireAt(goal + glm::vec3(0, aimHeight, 0), SpreadAt(d, targetSpeed_));
  }
}

}  // namespace kit
