#pragma once
// The physics system: one Bullet world for the running scene and the objects that survive scene
// loads. Each fixed step it moves kinematic bodies and moved static colliders to their transforms,
// steps the world once by Time::fixedDeltaTime() (so runs repeat exactly), writes dynamic bodies
// back to their transforms, then delivers the step's trigger and collision callbacks.

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Signal.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class ContactTracker;
class CollisionFilter;
namespace detail {
struct PhysicsInternals;
}  // namespace detail

// Keeps a step listener registered while it lives. Outliving the world is harmless.
class StepListener {
 public:
  StepListener() = default;
  void Reset() {
    before_.Reset();
    after_.Reset();
  }
  explicit operator bool() const { return before_.active() || after_.active(); }

 private:
  friend class PhysicsWorld;
  StepListener(Subscription before, Subscription after)
      : before_(std::move(before)), after_(std::move(after)) {}
  Subscription before_, after_;
};

class PhysicsWorld : public EngineSystem {
 public:
  // The engine's world; added on the first call (taking in the colliders and bodies that are
  // already enabled), owned by the engine.
  static PhysicsWorld& Install(Engine& engine);
  // The running engine's world, or null when none is installed.
  static PhysicsWorld* Current();

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  int Priority() const override { return 0; }
  void OnFixedStep() override;
  // Objects of the old scene have unregistered themselves by now; this drops what they left in
  // the contact records. Survivors stay registered and keep their contacts.
  void OnSceneUnloading() override;

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);
  // The layer collision matrix (symmetric; everything collides by default).
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  // Whether queries see triggers when they ask for QueryTriggerInteraction::UseGlobal.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Brings static colliders and bodies whose transforms changed since the last step up to date,
  // for queries made before the next step (the step does this itself).
  void SyncTransforms();

  // Called with the step length just before each step and just after it (dynamic bodies have
  // written their transforms; contacts are not delivered yet). Vehicles set their inputs here;
  // the Bullet actions they add run inside the step.
  [[nodiscard]] StepListener AddStepListener(std::function<void(float)> beforeStep,
                                             std::function<void(float)> afterStep = {});

  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  uint64_t stepCount() const { return steps_; }

 private:
  friend struct detail::PhysicsInternals;
  friend class Collider;
  friend class Rigidbody;

  // Registration (PhysicsWorldSync.cpp): components call these from OnEnable/OnDisable.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void BodyChanged(Rigidbody& b);
  // Where a registered collider lives: static, part of a body's compound, or riding on a body.
  void Attach(Collider& c, bool rebuildBody);
  void Detach(Collider& c, bool rebuildBody);
  Rigidbody* NearestBody(const Collider& c) const;
  void RebuildBody(Rigidbody& b);
  void ApplyBodyProperties(Rigidbody& b);
  void TakeOutOfWorld(Rigidbody& b);
  void AddBodyToWorld(Rigidbody& b);
  void PlaceParts(Rigidbody& b);
  void MarkAttachedSeen(Rigidbody& b);
  void UpdateFilter(Collider& c);
  void UpdateFilter(Rigidbody& b);
  int MaskOfLayers(int layerBits) const;

  // The step (PhysicsWorldSync.cpp).
  void SyncColliders();
  void SyncBodies();
  void SnapshotBodies();
  void WriteBackBodies();

  // Declared in the order Bullet needs them built; they go in reverse.
  std::unique_ptr<CollisionFilter> filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  Signal<float> beforeStep_{"physics step"}, afterStep_{"physics step"};

  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  // Row n: the layers that layer n collides with.
  std::array<int, 32> layerMasks_;
  bool queriesHitTriggers_ = true;
  // The step length the bodies' damping was converted for.
  float dampingStep_ = 0;
  uint64_t steps_ = 0;
};

}  // namespace engine
