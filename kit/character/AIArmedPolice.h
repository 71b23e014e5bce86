#pragma once
// An armed officer: keeps a shooting distance from the target (closes in when too far, backs off
// when too near) and, while in range and in sight, fires at it through the object's shooter.
// Nobody hits every time: each shot scatters in a cone that widens with the distance to the
// target and with how fast the target moves. How hard a shot hurts and how often one comes are
// the shooter's weapon's (its damage and fireInterval), so a game tunes all of it from outside.

#include <glm/glm.hpp>

#include "kit/character/AICharacter.h"

namespace kit {

class AIArmedPolice : public AICharacter {
 public:
  float moveSpeed = 3.5f;
  float minDistance = 6.0f;
  float maxDistance = 14.0f;
  float shootRange = 25.0f;
  float sightDistance = 80.0f;
  float aimHeight = 1.2f;  // where on the target the shots go, above its feet
  // Half-angle of the scatter cone, degrees: at the muzzle, per metre to the target, per m/s of
  // the target's speed on the ground; never wider than maxSpreadDegrees.
  float spreadDegrees = 2.0f;
  float spreadPerMetre = 0.2f;
  float spreadPerSpeed = 1.5f;
  float maxSpreadDegrees = 25.0f;

  // The cone the next shot at a target `distance` away, moving at `speed`, scatters in.
  float SpreadAt(float distance, float speed) const;
  // The target's speed on the ground as this officer sees it, m/s.
  float targetSpeed() const { return targetSpeed_; }

  void Start() override;
  void Update() override;

 private:
  void Reposition(const glm::vec3& goal);
  void TrackTarget(const glm::vec3& at);
  glm::vec3 lastGoal_{0.0f};
  bool moving_ = false;
  glm::vec3 lastTargetAt_{0.0f};
  bool tracking_ = false;
  float targetSpeed_ = 0;
};

}  // namespace kit
