#pragma once
// Common base of the navigation-driven characters: the received-damage and death events that scene
// data binds (the game's wanted level listens here), and the object's agent and health. A dead AI
// character stops where it fell.
//
// They walk only the navigation areas of `areaMask` (the pavement and crossings by default, plus
// plain ground on meshes that mark no areas). Something heavy (a car) that hits one at speed
// knocks it over: its body falls as a body, it takes damage by the speed, and after `downSeconds`
// it gets up and walks on, unless the damage killed it.

#include <glm/glm.hpp>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshTypes.h"
#include "kit/character/Health.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
struct Collision;
}  // namespace engine

namespace kit {

class AICharacter : public engine::Behaviour {
 public:
  engine::Signal<const DamageInfo&> onReceivedDamage{"onReceivedDamage"};
  engine::Signal<const DamageInfo&> onDeath{"onDeath"};

  // Who police chase: set by the game, or found by tag on first need.
  std::string targetTag = "Player";
  void SetTarget(engine::Transform* target) { target_ = target; }
  engine::Transform* target();
  // A target with a health that has died is chased and attacked no more.
  bool TargetAlive();

  int areaMask = engine::kNavPedestrianAreas | engine::NavAreaBit(engine::kNavWalkableArea);
  float knockDownMass = 300.0f;  // kg: lighter bodies only bump
  float knockDownSpeed = 1.5f;   // m/s of relative speed: a car creeping into someone topples them
  float damagePerSpeed = 4.0f;   // health per m/s of the hit
  float downSeconds = 3.0f;

  // Animator parameters written each frame when the animator has them: walking speed, lying down.
  const char* speedParameter = "Forward";
  const char* knockParameter = "Knock";

  bool isDead() const;
  // Lying where a hit threw it.
  bool isDown() const { return down_; }
  // Knocked over by `by` (may be null), thrown with `velocity`.
  void KnockDown(const glm::vec3& velocity, engine::GameObject* by = nullptr);
  engine::NavMeshAgent* agent() const;
  Health* health() const { return health_.get(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  virtual void OnDamaged(const DamageInfo& /*info*/) {}
  virtual void OnDied(const DamageInfo& info);
  // Faces a point on the ground plane at once (agents turn the body only while walking).
  void Face(const glm::vec3& point);
  engine::Animator* animator() const;

 private:
  void Bind();
  void GetUp();

  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<Health> health_;
  engine::Ref<engine::Transform> target_;
  bool bound_ = false;
  bool down_ = false;
  float downTimer_ = 0;
};

}  // namespace kit
