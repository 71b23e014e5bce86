#pragma once
// A passer-by: walks its navigation areas from one random reachable point near it to the next,
// pausing a moment at each. When hurt it runs away from whoever hurt it; while enabled it listens
// to the threat channel and runs from gunfire near it and out of the way of a car coming at it.

#include <glm/glm.hpp>

#include "engine/core/Signal.h"
#include "kit/character/AICharacter.h"
#include "kit/character/Threats.h"

namespace kit {

class AIPedestrian : public AICharacter {
 public:
  float wanderRadius = 25.0f;
  float walkSpeed = 1.4f;
  float fleeSpeed = 4.5f;
  float fleeSeconds = 6.0f;
  float pauseSeconds = 1.0f;

  // A car counts as coming at the passer-by while it would pass closer than this.
  float vehicleDodgeWidth = 4.0f;
  // Passers-by come in dozens and most are out of view: their limbs are posed only while a camera
  // may see them (their walk, state and events carry on regardless).
  bool poseOnlyWhenSeen = true;

  bool isFleeing() const { return fleeTimer_ > 0; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  void OnDamaged(const DamageInfo& info) override;

 private:
  // A random mesh point around `centre`; false when none was found in a few tries.
  bool PickPoint(const glm::vec3& centre, float radius, glm::vec3& out) const;
  void WalkSomewhere();
  void OnThreat(const Threat& threat);
  // Runs to a mesh point `distance` along `away` (flat), if one is near.
  void RunTowards(const glm::vec3& away, float distance);

  engine::Subscription threats_;

  float pauseTimer_ = 0;
  float fleeTimer_ = 0;
};

}  // namespace kit
