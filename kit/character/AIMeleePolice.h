#pragma once
// An officer on foot without a gun: runs the target down along the navigation mesh and, once within
// arm's reach, stops, faces it and throws punches through the object's melee manager.

#include <glm/glm.hpp>

#include "kit/character/AICharacter.h"

namespace kit {

class AIMeleePolice : public AICharacter {
 public:
  float chaseSpeed = 4.5f;
  float punchDistance = 1.4f;   // between pivots
  float sightDistance = 80.0f;  // a target further away is left alone
  // The path is asked for again once the target moved this far from where it was asked for.
  float repathDistance = 0.75f;

  bool isPunching() const { return punching_; }

  void Start() override;
  void Update() override;

 private:
  glm::vec3 chasedPoint_{0.0f};
  bool chasing_ = false;
  bool punching_ = false;
};

}  // namespace kit
