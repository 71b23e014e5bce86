/*
 * Update alternates walks and pauses: once the agent has arrived, pauseTimer_ runs down and
 * WalkSomewhere picks the next point. Damage and threats both end in RunTowards, which overrides
 * the current destination and raises the speed until fleeTimer_ runs out in Update. The threat
 * subscription lives from OnEnable to OnDisable.
 */
#include "kit/character/AIPedestrian.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace kit {

void AIPedestrian::Start() {
  AICharacter::Start();
  if (engine::Animator* a = animator(); a && poseOnlyWhenSeen)
    a->SetCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
  if (engine::NavMeshAgent* a = agent()) a->SetSpeed(walkSpeed);
  // A random first pause keeps passers-by that start together from setting off in the same frame.
  pauseTimer_ = engine::Random::Range(0.0f, pauseSeconds);
}

bool AIPedestrian::PickPoint(const glm::vec3& centre, float radius, glm::vec3& out) const {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const glm::vec2 r = engine::Random::insideUnitCircle() * radius;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(centre + glm::vec3(r.x, 0, r.y), 3.0f, hit, areaMask)) {
      out = hit.position;
      return true;
    }
  }
  return false;
}

void AIPedestrian::WalkSomewhere() {
  engine::NavMeshAgent* a = agent();
  glm::vec3 point;
  if (a && PickPoint(transform().position(), wanderRadius, point)) a->SetDestination(point);
}

void AIPedestrian::Update() {
  engine::NavMeshAgent* a = agent();
  if (!a || isDead() || !a->isOnNavMesh()) return;
  const float dt = engine::Time::deltaTime();
  if (fleeTimer_ > 0) {
    fleeTimer_ -= dt;
    if (fleeTimer_ <= 0) a->SetSpeed(walkSpeed);
  }
  // Until the new path is ready, its remaining distance can't tell whether the walk is over.
  if (a->pathPending()) return;
  const bool arrived = !a->hasPath() || a->remainingDistance() <= a->stoppingDistance() + 0.3f;
  if (!arrived) return;
  pauseTimer_ -= dt;
  if (pauseTimer_ > 0) return;
  pauseTimer_ = pauseSeconds;
  WalkSomewhere();
}

void AIPedestrian::OnEnable() {
  threats_ = Threats().AddScopedListener([this](const Threat& t) { OnThreat(t); });
}

void AIPedestrian::OnDisable() { threats_ = {}; }

void AIPedestrian::RunTowards(const glm::vec3& direction, float distance) {
  engine::NavMeshAgent* a = agent();
  if (!a || isDead() || isDown() || !a->isOnNavMesh()) return;
  glm::vec3 away(direction.x, 0, direction.z);
  // Standing exactly on the source gives no direction, and normalizing a zero vector would yield
  // NaN.
  if (glm::length(away) < 1e-3f) away = transform().forward();
  fleeTimer_ = fleeSeconds;
  a->SetSpeed(fleeSpeed);
  const glm::vec3 goal = transform().position() + glm::normalize(away) * distance;
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(goal, distance, hit, areaMask)) a->SetDestination(hit.position);
  // With no pause left, a runner that arrives early heads straight for another point, still at
  // fleeSpeed while fleeTimer_ lasts.
  pauseTimer_ = 0;
}

void AIPedestrian::OnDamaged(const DamageInfo& info) {
  if (!info.source) return;
  RunTowards(transform().position() - info.source->transform().position(), wanderRadius * 0.5f);
}

void AIPedestrian::OnThreat(const Threat& threat) {
  const glm::vec3 me = transform().position();
  glm::vec3 from = me - threat.position;
  from.y = 0;
  if (glm::length(from) > threat.radius) return;
  if (threat.kind != ThreatKind::Vehicle) {
    RunTowards(from, wanderRadius * 0.5f);
    return;
  }
  // A car: only when it is coming this way, and then sideways, out of its path.
  glm::vec3 heading(threat.direction.x, 0, threat.direction.z);
  if (glm::length(heading) < 1e-3f) return;
  heading = glm::normalize(heading);
  // Splits the offset from the car into a part along its heading and a part across it. For heading
  // (0,0,1) and offset (2,0,10), ahead is 10 and side is (2,0,0), within the 4 m width; right is
  // (-1,0,0), so sign is -1 and the run goes to +x, the side already stood on.
  const float ahead = glm::dot(from, heading);
  const glm::vec3 side = from - heading * ahead;
  if (ahead < 0 || glm::length(side) > vehicleDodgeWidth) return;
  const glm::vec3 right = glm::cross(heading, glm::vec3(0, 1, 0));
  const float sign = glm::dot(side, right) >= 0 ? 1.0f : -1.0f;
  RunTowards(right * sign, vehicleDodgeWidth + 3.0f);
}

}  // namespace kit
