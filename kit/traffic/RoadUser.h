#pragma once
// Something traffic brakes for: a person, the player, a car driven by someone else. Its shape on
// the ground is a capsule along the object's forward axis (a circle when halfLength is 0). Traffic
// cars know each other on their own; everything else they must not drive into carries one.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace kit {

class RoadUser : public engine::Behaviour {
 public:
  float radius = 0.4f;
  float halfLength = 0.0f;

  // Ground distance from `point` to the shape's surface (negative inside).
  float GroundDistance(const glm::vec3& point) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kit
