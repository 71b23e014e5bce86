#pragma once
// Common base of the navigation-driven characters: the received-damage and death events that scene
// data binds (the game's wanted level listens here), and the object's agent and health. A dead AI
// character stops where it fell.

#include <glm/glm.hpp>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "kit/character/Health.h"

namespace engine {
class NavMeshAgent;
class Transform;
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

  bool isDead() const;
  engine::NavMeshAgent* agent() const;
  Health* health() const { return health_.get(); }

  void Awake() override;
  void Start() override;

 protected:
  virtual void OnDamaged(const DamageInfo& /*info*/) {}
  virtual void OnDied(const DamageInfo& info);
  // Faces a point on the ground plane at once (agents turn the body only while walking).
  void Face(const glm::vec3& point);

 private:
  void Bind();

  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<Health> health_;
  engine::Ref<engine::Transform> target_;
  bool bound_ = false;
};

}  // namespace kit
