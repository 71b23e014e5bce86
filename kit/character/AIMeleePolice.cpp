/*
 * Update sorts each frame by flat distance to the target: past sightDistance the chase is dropped,
 * within punchDistance the agent halts and strikes, and in between it follows a path. chasing_
 * tells whether a requested path is being followed, and chasedPoint_ where it was asked to lead.
 */
#include "kit/character/AIMeleePolice.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "kit/character/MeleeManager.h"

namespace kit {

namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void AIMeleePolice::Start() {
  AICharacter::Start();
  if (engine::NavMeshAgent* a = agent()) a->SetSpeed(chaseSpeed);
}

void AIMeleePolice::Update() {
  engine::NavMeshAgent* a = agent();
  engine::Transform* t = target();
  punching_ = false;
  if (!a || !t || isDead() || !a->isOnNavMesh()) return;
  if (!TargetAlive()) {
    if (a->hasPath()) a->ResetPath();
    return;
  }
  const glm::vec3 me = transform().position();
  const glm::vec3 goal = t->position();
  const float d = FlatDistance(me, goal);
  if (d > sightDistance) {
    if (chasing_) a->ResetPath();
    chasing_ = false;
    return;
  }
  if (d <= punchDistance) {
    a->SetIsStopped(true);
    chasing_ = false;
    Face(goal);
    punching_ = true;
    if (MeleeManager* melee = GetComponent<MeleeManager>()) melee->Strike();
    return;
  }
  a->SetIsStopped(false);
  // At repathDistance 0.75 a target that moved 0.5 m keeps the path, 0.8 m replaces it. A refused
  // destination leaves chasing_ false, so the next frame asks again.
  if (!chasing_ || FlatDistance(chasedPoint_, goal) > repathDistance) {
    chasing_ = a->SetDestination(goal);
    chasedPoint_ = goal;
  }
}

}  // namespace kit
