#pragma once
// A passer-by: walks the navigation mesh from one random reachable point near it to the next,
// pausing a moment at each. When hurt it runs away from whoever hurt it.

#include <glm/glm.hpp>

#include "kit/character/AICharacter.h"

namespace kit {

class AIPedestrian : public AICharacter {
 public:
  float wanderRadius = 25.0f;
  float walkSpeed = 1.4f;
  float fleeSpeed = 4.5f;
  float fleeSeconds = 6.0f;
  float pauseSeconds = 1.0f;

  bool isFleeing() const { return fleeTimer_ > 0; }

  void Start() override;
  void Update() override;

 protected:
  void OnDamaged(const DamageInfo& info) override;

 private:
  // A random mesh point around `centre`; false when none was found in a few tries.
  bool PickPoint(const glm::vec3& centre, float radius, glm::vec3& out) const;
  void WalkSomewhere();

  float pauseTimer_ = 0;
  float fleeTimer_ = 0;
};

}  // namespace kit
