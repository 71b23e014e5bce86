#include "kit/character/AICharacter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace kit {

void AICharacter::Awake() { Bind(); }
void AICharacter::Start() { Bind(); }

void AICharacter::Bind() {
  if (!agent_) agent_ = GetComponent<engine::NavMeshAgent>();
  if (bound_) return;
  Health* health = GetComponent<Health>();
  if (!health) return;
  health_ = health;
  bound_ = true;
  // The health lives on the same object, so it never outlives this component's `this`.
  health->onDamaged.AddListener([this](const DamageInfo& info) {
    OnDamaged(info);
    onReceivedDamage.Invoke(info);
  });
  health->onDeath.AddListener([this](const DamageInfo& info) {
    OnDied(info);
    onDeath.Invoke(info);
  });
}

engine::Transform* AICharacter::target() {
  if (!target_ && !targetTag.empty()) {
    if (engine::GameObject* go = engine::GameObject::FindWithTag(targetTag)) target_ = &go->transform();
  }
  return target_.get();
}

engine::NavMeshAgent* AICharacter::agent() const { return agent_.get(); }

bool AICharacter::TargetAlive() {
  engine::Transform* t = target();
  if (!t) return false;
  Health* h = t->gameObject().GetComponentInParent<Health>();
  return !h || !h->isDead();
}

bool AICharacter::isDead() const {
  Health* h = health_.get();
  return h && h->isDead();
}

void AICharacter::OnDied(const DamageInfo&) {
  if (engine::NavMeshAgent* a = agent_.get(); a && a->isOnNavMesh()) {
    a->ResetPath();
    a->SetIsStopped(true);
  }
}

void AICharacter::Face(const glm::vec3& point) {
  const glm::vec3 d = point - transform().position();
  if (glm::length(glm::vec2(d.x, d.z)) < 1e-3f) return;
  transform().SetRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
}

}  // namespace kit
