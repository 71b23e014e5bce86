#pragma once
// World queries and settings for gameplay code. All act on the running engine's PhysicsWorld and
// see the world as the last step left it: transforms and layers changed since then count from the
// next step on, or at once after SyncTransforms(). Colliders enabled since then are in already.
// Without a world the queries find nothing.

#include <glm/glm.hpp>

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Queries reach this far at most (ten kilometres keep Bullet's float hit points precise).
inline constexpr float kMaxQueryDistance = 10000.0f;

glm::vec3 gravity();
void SetGravity(const glm::vec3& gravity);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
void SyncTransforms();

// The nearest collider along the ray. A ray that starts inside a collider does not see it.
std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = kInfinity,
                                  int layerMask = LayerMask::kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider along the ray, nearest first, each once.
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance = kInfinity,
                                   int layerMask = LayerMask::kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The nearest collider a sphere meets when swept along the ray; distance is how far its centre went.
// Colliders the sphere overlaps where it starts are passed by.
std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                     float maxDistance = kInfinity,
                                     int layerMask = LayerMask::kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Colliders whose shapes overlap the sphere (exactly, not by bounding boxes).
std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius,
                                     int layerMask = LayerMask::kEverything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

}  // namespace Physics
}  // namespace engine
