#pragma once
// Results of the world's queries.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
  Collider* collider = nullptr;
  // The body the collider belongs to; null for a static collider.
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
