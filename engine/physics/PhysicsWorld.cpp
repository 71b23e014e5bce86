#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

using bullet::ToBullet;

btDiscreteDynamicsWorld& detail::PhysicsInternals::Bullet(PhysicsWorld& w) { return *w.world_; }

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
  if (PhysicsWorld* existing = engine.FindSystem<PhysicsWorld>()) return *existing;
  PhysicsWorld& world = *engine.AddOwnedSystem(std::make_unique<PhysicsWorld>());
  // Components enabled before the world existed missed their registration; bodies go first so
  // that the colliders find them.
  for (Rigidbody* b : GameObject::FindObjectsOfType<Rigidbody>(true)) {
    if (b->isActiveAndEnabled()) world.AddBody(*b);
  }
  for (Collider* c : GameObject::FindObjectsOfType<Collider>(true)) {
    if (c->isActiveAndEnabled()) world.AddCollider(*c);
  }
  return world;
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<CollisionFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<ContactDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  CollisionFilter::InstallGlobalHooks();
  world_->setGravity(ToBullet(gravity_));
  // Static colliders sleep; the ones a script moves get their bounds refreshed one by one.
  world_->setForceUpdateAllAabbs(false);
  layerMasks_.fill(LayerMask::kEverything);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left with its object; whatever is left must not keep pointers
  // into a world that is going.
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

void PhysicsWorld::OnFixedStep() {
  const float dt = Time::fixedDeltaTime();
  if (dt <= 0) return;
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (Rigidbody* b : bodies_) ApplyBodyProperties(*b);
  }
  SyncTransforms();
  beforeStep_.Invoke(dt);
  SnapshotBodies();
  // Exactly one step of the fixed length: no accumulator, no interpolation, same result each run.
  world_->stepSimulation(dt, 0, dt);
  ++steps_;
  WriteBackBodies();
  // Bullet refreshes bounds before it moves bodies; queries until the next step need them where
  // the bodies are now.
  world_->updateAabbs();
  afterStep_.Invoke(dt);
  contacts_->Collect(*dispatcher_);
  contacts_->Dispatch();
}

void PhysicsWorld::OnSceneUnloading() { contacts_->Prune(); }

void PhysicsWorld::SyncTransforms() {
  SyncColliders();
  SyncBodies();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity));
  // Bullet only updates awake bodies; sleeping ones would wake with the old pull.
  for (Rigidbody* b : bodies_) ApplyBodyProperties(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!LayerMask::IsValidLayer(layer1) || !LayerMask::IsValidLayer(layer2)) {
    Log::Error("IgnoreLayerCollision: layers {} and {} must lie in 0..31", layer1, layer2);
    return;
  }
  auto set = [&](int row, int layer) {
    if (ignore) {
      layerMasks_[static_cast<size_t>(row)] &= ~LayerMask::Bit(layer);
    } else {
      layerMasks_[static_cast<size_t>(row)] |= LayerMask::Bit(layer);
    }
  };
  set(layer1, layer2);
  set(layer2, layer1);
  // Pairs already in the broadphase were admitted under the old matrix: re-admit them.
  for (Collider* c : colliders_) UpdateFilter(*c);
  for (Rigidbody* b : bodies_) UpdateFilter(*b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (!LayerMask::IsValidLayer(layer1) || !LayerMask::IsValidLayer(layer2)) return true;
  return (layerMasks_[static_cast<size_t>(layer1)] & LayerMask::Bit(layer2)) == 0;
}

int PhysicsWorld::MaskOfLayers(int layerBits) const {
  int mask = 0;
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
    if (layerBits & LayerMask::Bit(layer)) mask |= layerMasks_[static_cast<size_t>(layer)];
  }
  return mask;
}

StepListener PhysicsWorld::AddStepListener(std::function<void(float)> beforeStep,
                                           std::function<void(float)> afterStep) {
  return StepListener(beforeStep_.AddScopedListener(std::move(beforeStep)),
                      afterStep_.AddScopedListener(std::move(afterStep)));
}

}  // namespace engine
