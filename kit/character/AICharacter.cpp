/*
 * Ties a character's agent, health and animator together and runs its falls. Bind collects the
 * components and forwards health events, first to the virtual hooks and then to the public events.
 * A heavy, fast collision leads to KnockDown, which hands the character from the agent to the
 * rigidbody; FixedUpdate counts the time down and GetUp hands it back. down_ marks that period,
 * and a dead character does not get up from it.
 */
#include "kit/character/AICharacter.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/CharacterBody.h"

namespace kit {

void AICharacter::Awake() {
  animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
  Bind();
}

void AICharacter::LateUpdate() {
  engine::Animator* animator = animator_.get();
  if (!animator || !animator->controller()) return;
  const engine::NavMeshAgent* a = agent_.get();
  const float speed = a && a->isOnNavMesh() ? glm::length(a->velocity()) : 0.0f;
  if (animator->HasParameter(speedParameter)) animator->SetFloat(speedParameter, speed);
  // Death shows as knocked down too, even when no collision caused it.
  if (animator->HasParameter(knockParameter)) animator->SetBool(knockParameter, down_ || isDead());
}
void AICharacter::Start() { Bind(); }

// Called from Awake and again from Start, so a Health or agent not found the first time gets a
// second chance. bound_ keeps the listeners from being added twice, which would report each hit
// twice.
void AICharacter::Bind() {
  if (!agent_) {
    agent_ = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent_.get()) a->SetAreaMask(areaMask);
  }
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
  // The tag search runs only while no target is held, so a target once found is kept even if
  // another object carries the tag.
  if (!target_ && !targetTag.empty()) {
    if (engine::GameObject* go = engine::GameObject::FindWithTag(targetTag)) target_ = &go->transform();
  }
  return target_.get();
}

engine::NavMeshAgent* AICharacter::agent() const { return agent_.get(); }
engine::Animator* AICharacter::animator() const { return animator_.get(); }

bool AICharacter::TargetAlive() {
  engine::Transform* t = target();
  if (!t) return false;
  Health* h = t->gameObject().GetComponentInParent<Health>();
  // A target without a Health counts as alive.
  return !h || !h->isDead();
}

bool AICharacter::isDead() const {
  Health* h = health_.get();
  return h && h->isDead();
}

void AICharacter::OnDied(const DamageInfo&) {
  // A character killed while knocked down has its agent disabled, hence the check before stopping
  // it.
  if (engine::NavMeshAgent* a = agent_.get(); a && a->isOnNavMesh()) {
    a->ResetPath();
    a->SetIsStopped(true);
  }
}

void AICharacter::Face(const glm::vec3& point) {
  const glm::vec3 d = point - transform().position();
  // A point directly above or below gives no heading, so the rotation is left alone.
  if (glm::length(glm::vec2(d.x, d.z)) < 1e-3f) return;
  // Yaw only, measured from +z: a point straight along +x gives 90 degrees. Height differences
  // never tilt the character.
  transform().SetRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
}

}  // namespace kit

namespace kit {

void AICharacter::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Rigidbody* other = collision.rigidbody.get();
  // Scenery without a rigidbody and bodies lighter than knockDownMass do not knock anyone over,
  // nor does a second hit while down.
  if (down_ || !other || other->mass() < knockDownMass) return;
  const float speed = glm::length(collision.relativeVelocity);
  if (speed < knockDownSpeed) return;
  // Thrown along with what hit it, a little up: the car keeps going, the person goes over.
  const glm::vec3 thrown = other->velocity() * 0.8f + glm::vec3(0, 1.5f, 0);
  // Falls before taking damage, so death listeners find the character already down. Hit by a car
  // doing 10 m/s along x, it is thrown at (8, 1.5, 0).
  KnockDown(thrown, &other->gameObject());
  if (Health* h = health_.get(); h && !h->isDead())
    h->TakeDamage(damagePerSpeed * speed, &other->gameObject());
}

void AICharacter::KnockDown(const glm::vec3& velocity, engine::GameObject* /*by*/) {
  if (down_) return;
  down_ = true;
  downTimer_ = downSeconds;
  // The agent goes off first so that it does not steer the object while the body is thrown.
  if (engine::NavMeshAgent* a = agent_.get()) a->SetEnabled(false);
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) SetCharacterFallen(*body, true, velocity);
}

void AICharacter::FixedUpdate() {
  if (!down_) return;
  downTimer_ -= engine::Time::fixedDeltaTime();
  // The timer runs on for the dead, but they stay down.
  if (downTimer_ > 0 || isDead()) return;
  GetUp();
}

void AICharacter::GetUp() {
  down_ = false;
  glm::vec3 at = transform().position();
  engine::NavMeshHit hit;
  // Looks for walkable ground within 3 units of where the body landed; if there is none, the
  // character stands up on the spot.
  if (engine::NavMesh::SamplePosition(at, 3.0f, hit, areaMask)) at = hit.position;
  const glm::vec3 f = transform().forward();
  // Keeps only the heading, which drops the tilt the fall left behind.
  const float yaw = std::atan2(f.x, f.z);
  transform().SetPositionAndRotation(at, glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) SetCharacterFallen(*body, false, {});
  if (engine::NavMeshAgent* a = agent_.get()) {
    a->SetEnabled(true);
    // The body may have come to rest far from where the agent was switched off, so the agent is
    // moved to the new spot.
    a->Warp(at);
  }
}

}  // namespace kit
