#pragma once
// Scene pieces and a contact recorder shared by the physics tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// One callback as a recorder saw it.
struct Contact {
  std::string kind;   // "TriggerEnter", "CollisionExit", ...
  std::string other;  // name of the other collider's object
  uint64_t step = 0;  // world step it came from
  Collision collision;
  glm::vec3 ownPosition{0.0f};  // where the recorder's object was when it heard it
};

class ContactLog : public Behaviour {
 public:
  std::vector<Contact> contacts;
  // Outlives the recorder: "own:Kind:other" lines, for objects destroyed during the test.
  std::vector<std::string>* journal = nullptr;
  // Runs after the contact is recorded.
  std::function<void(const Contact&, Collider* otherTrigger)> then;

  void OnTriggerEnter(Collider& other) override { NoteTrigger("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { NoteTrigger("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { NoteTrigger("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { NoteCollision("CollisionExit", c); }

  int Count(std::string_view kind) const {
    int n = 0;
    for (const Contact& c : contacts) n += c.kind == kind ? 1 : 0;
    return n;
  }
  const Contact* First(std::string_view kind) const {
    for (const Contact& c : contacts) {
      if (c.kind == kind) return &c;
    }
    return nullptr;
  }

 private:
  void NoteTrigger(const char* kind, Collider& other) {
    if (journal) journal->push_back(name() + ":" + kind + ":" + other.gameObject().name());
    contacts.push_back({kind, other.gameObject().name(), Step(), {}, transform().position()});
    if (then) then(contacts.back(), &other);
  }
  void NoteCollision(const char* kind, const Collision& c) {
    if (journal) journal->push_back(name() + ":" + kind + ":" + c.gameObject().name());
    contacts.push_back({kind, c.gameObject().name(), Step(), c, transform().position()});
    if (then) then(contacts.back(), nullptr);
  }
  static uint64_t Step() { return PhysicsWorld::Current() ? PhysicsWorld::Current()->stepCount() : 0; }
};

// Drives a kinematic body with MovePosition every fixed step.
class Mover : public Behaviour {
 public:
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override {
    Rigidbody* b = GetComponent<Rigidbody>();
    b->MovePosition(b->position() + velocity * Time::fixedDeltaTime());
  }
};

// A harness whose frames are exactly one fixed step long, with the physics system installed.
class PhysicsTest : public ::testing::Test {
 protected:
  static HarnessOptions StepFrames() {
    HarnessOptions o;
    o.frameTime = 0.02;
    return o;
  }
  Harness h{StepFrames()};
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
};

inline GameObject* Place(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  if (parent) {
    go->transform().SetLocalPosition(position);
  } else {
    go->transform().SetPosition(position);
  }
  return go;
}

inline BoxCollider* AddBox(GameObject* go, const glm::vec3& size, bool trigger = false) {
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

inline SphereCollider* AddSphere(GameObject* go, float radius, bool trigger = false) {
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetTrigger(trigger);
  return sphere;
}

inline Rigidbody* AddBody(GameObject* go, float mass = 1, bool kinematic = false) {
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(mass);
  body->SetKinematic(kinematic);
  return body;
}

// A static slab whose top face lies at y = 0.
inline GameObject* Floor(const std::string& name = "Floor", float half = 20) {
  GameObject* go = Place(name, glm::vec3(0, -0.5f, 0));
  AddBox(go, glm::vec3(2 * half, 1, 2 * half));
  return go;
}

// A unit cube as triangles, wound outward.
inline std::shared_ptr<const CollisionMesh> CubeMesh(float half) {
  std::vector<glm::vec3> v;
  for (int i = 0; i < 8; ++i)
    v.push_back(glm::vec3(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
  const std::vector<int> idx = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return CollisionMesh::Create(v, idx);
}

// Two triangles making an upward-facing square floor at y = 0.
inline std::shared_ptr<const CollisionMesh> FloorMesh(float half) {
  const std::vector<glm::vec3> v = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  const std::vector<int> idx = {0, 2, 1, 0, 3, 2};
  return CollisionMesh::Create(v, idx);
}

}  // namespace physics_test
