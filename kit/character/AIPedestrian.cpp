#include "kit/character/AIPedestrian.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace kit {

void AIPedestrian::Start() {
  AICharacter::Start();
  if (engine::NavMeshAgent* a = agent()) a->SetSpeed(walkSpeed);
  pauseTimer_ = engine::Random::Range(0.0f, pauseSeconds);
}

bool AIPedestrian::PickPoint(const glm::vec3& centre, float radius, glm::vec3& out) const {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const glm::vec2 r = engine::Random::insideUnitCircle() * radius;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(centre + glm::vec3(r.x, 0, r.y), 3.0f, hit)) {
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
  if (a->pathPending()) return;
  const bool arrived = !a->hasPath() || a->remainingDistance() <= a->stoppingDistance() + 0.3f;
  if (!arrived) return;
  pauseTimer_ -= dt;
  if (pauseTimer_ > 0) return;
  pauseTimer_ = pauseSeconds;
  WalkSomewhere();
}

void AIPedestrian::OnDamaged(const DamageInfo& info) {
  engine::NavMeshAgent* a = agent();
  if (!a || !info.source || isDead()) return;
  fleeTimer_ = fleeSeconds;
  a->SetSpeed(fleeSpeed);
  glm::vec3 away = transform().position() - info.source->transform().position();
  away.y = 0;
  if (glm::length(away) < 1e-3f) away = transform().forward();
  const glm::vec3 goal = transform().position() + glm::normalize(away) * wanderRadius * 0.5f;
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(goal, wanderRadius * 0.5f, hit)) a->SetDestination(hit.position);
  pauseTimer_ = 0;
}

}  // namespace kit
