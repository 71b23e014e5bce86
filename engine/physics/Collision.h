#pragma once
// What a collision callback receives. Each side of a contact gets its own view: "other" is always
// the collider it touched, normals point from that collider towards the receiving one.

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  // Unit normal pointing from the other collider towards this one.
  glm::vec3 normal{0.0f};
  // Negative while the shapes overlap.
  float separation = 0;
  // Which collider of each side touched (a body may have several). Plain pointers, valid while
  // the callback runs; the handles in Collision are the ones to keep.
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  // The collider that was touched and its body (empty for a static collider).
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  // Empty in an exit.
  std::vector<ContactPoint> contacts;
  // The other body's velocity minus this one's, as they met (before the step resolved the contact).
  glm::vec3 relativeVelocity{0.0f};
  // Total impulse the solver applied to this side in the step, in newton seconds.
  glm::vec3 impulse{0.0f};

  // The other collider's object: tag tests look here, not at the body's object.
  GameObject& gameObject() const;
  Transform& transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
