#pragma once
// An armed officer: keeps a shooting distance from the target (closes in when too far, backs off
// when too near) and, while in range and in sight, fires at it through the object's shooter.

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

  void Start() override;
  void Update() override;

 private:
  void Reposition(const glm::vec3& goal);
  glm::vec3 lastGoal_{0.0f};
  bool moving_ = false;
};

}  // namespace kit
