#pragma once
// Internal to engine/physics.
// Turns the contact manifolds of a step into trigger and collision enter/stay/exit callbacks.
// A pair touches when a manifold point has distance <= 0 (triggers) or within a small contact
// offset (solid contacts, so resting bodies do not flicker between exit and enter). All events of
// the step are collected first and delivered afterwards through handles, so callbacks may destroy
// or disable anything.

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {

class ContactTracker {
 public:
  // Distance within which two solid colliders count as touching.
  static constexpr float kContactOffset = 0.01f;

  void Collect(btCollisionDispatcher& dispatcher);
  void Dispatch();
  // Forgets contacts of colliders that are gone or were unregistered.
  void Prune();
  size_t touchingPairs() const { return previous_.size(); }

 private:
  struct PairKey {
    uint64_t lo;
    uint64_t hi;
    bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi; }
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const {
      return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
    }
  };
  // One touching pair of colliders; a has the lower instance id.
  struct Record {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    uint32_t generationA = 0, generationB = 0;
    bool trigger = false;
    bool awake = false;  // a side was simulated this step (no stay callbacks for sleeping pairs)
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    glm::vec3 impulseOnA{0.0f};
    size_t firstPoint = 0, pointCount = 0;  // in points_, seen from a
  };
  enum class Phase { Enter, Stay, Exit };
  // Enter and stay name a record of this step, exit one of the step before; both lists stay as
  // they are until the next Collect.
  struct Event {
    Phase phase;
    bool ofLastStep;
    size_t record;
  };
  struct RawPoint {
    size_t record;
    ContactPoint point;
  };

  bool StillRegistered(const Record& r) const;
  size_t RecordFor(Collider& c0, Collider& c1, bool& swapped);
  void SortPoints();
  void Deliver(Phase phase, const Record& r);
  void SendCollision(Phase phase, const Record& r, bool fromA);

  std::vector<Record> current_, previous_;
  std::unordered_map<PairKey, size_t, PairHash> currentIndex_, previousIndex_;
  std::vector<RawPoint> rawPoints_;
  std::vector<ContactPoint> points_;
  std::vector<Event> events_;
  Collision scratch_;
};

}  // namespace engine
