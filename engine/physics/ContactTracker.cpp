#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

using bullet::ToGlm;
using detail::PhysicsInternals;

// The velocity a body met the contact with: awake dynamic bodies as they entered the step (the
// solver has already stopped them), kinematic ones as their motion this step.
glm::vec3 MeetingVelocity(const Rigidbody* body) {
  if (!body) return glm::vec3(0.0f);
  const detail::BodyState& s = PhysicsInternals::State(*body);
  if (body->isKinematic()) return ToGlm(s.body->getLinearVelocity());
  return ToGlm(s.velocityBeforeStep);
}

}  // namespace

bool ContactTracker::StillRegistered(const Record& r) const {
  Collider* a = r.a.get();
  Collider* b = r.b.get();
  if (!a || !b) return false;
  const detail::ColliderState& sa = PhysicsInternals::State(*a);
  const detail::ColliderState& sb = PhysicsInternals::State(*b);
  return sa.world && sb.world && sa.generation == r.generationA && sb.generation == r.generationB;
}

size_t ContactTracker::RecordFor(Collider& c0, Collider& c1, bool& swapped) {
  swapped = c1.GetInstanceID() < c0.GetInstanceID();
  Collider& a = swapped ? c1 : c0;
  Collider& b = swapped ? c0 : c1;
  const PairKey key{a.GetInstanceID(), b.GetInstanceID()};
  auto [it, inserted] = currentIndex_.try_emplace(key, current_.size());
  if (inserted) {
    Record r;
    r.a = &a;
    r.b = &b;
    const detail::ColliderState& sa = PhysicsInternals::State(a);
    const detail::ColliderState& sb = PhysicsInternals::State(b);
    r.bodyA = sa.body;
    r.bodyB = sb.body;
    r.generationA = sa.generation;
    r.generationB = sb.generation;
    r.trigger = a.isTrigger() || b.isTrigger();
    r.velocityA = MeetingVelocity(sa.body);
    r.velocityB = MeetingVelocity(sb.body);
    current_.push_back(std::move(r));
  }
  return it->second;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  current_.clear();
  currentIndex_.clear();
  rawPoints_.clear();
  events_.clear();

  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int n = manifold->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // A pair of sleeping objects is not simulated: its points are last step's, still valid.
    const bool awake = o0->isActive() || o1->isActive();
    for (int i = 0; i < n; ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      Collider* c0 = PhysicsInternals::ColliderAt(o0, p.m_index0);
      Collider* c1 = PhysicsInternals::ColliderAt(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      if (p.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      bool swapped = false;
      const size_t index = RecordFor(*c0, *c1, swapped);
      Record& r = current_[index];
      r.awake = r.awake || awake;
      if (trigger) continue;
      // Bullet's normal points from body1 towards body0.
      const glm::vec3 normalTowards0 = ToGlm(p.m_normalWorldOnB);
      const glm::vec3 normal = swapped ? -normalTowards0 : normalTowards0;
      r.impulseOnA += normal * p.getAppliedImpulse();
      ContactPoint cp;
      cp.point = 0.5f * (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB()));
      cp.normal = normal;
      cp.separation = p.getDistance();
      cp.thisCollider = r.a.get();
      cp.otherCollider = r.b.get();
      rawPoints_.push_back({index, cp});
    }
  }
  SortPoints();

  for (size_t i = 0; i < current_.size(); ++i) {
    const Record& r = current_[i];
    auto prev = previousIndex_.find(PairKey{r.a.get()->GetInstanceID(), r.b.get()->GetInstanceID()});
    const Record* before = prev == previousIndex_.end() ? nullptr : &previous_[prev->second];
    if (before && (before->generationA != r.generationA || before->generationB != r.generationB))
      before = nullptr;
    if (!before) {
      events_.push_back({Phase::Enter, false, i});
    } else if (before->trigger != r.trigger) {
      // The pair changed kind (a collider became a trigger or stopped being one).
      events_.push_back({Phase::Exit, true, prev->second});
      events_.push_back({Phase::Enter, false, i});
    } else if (r.awake) {
      events_.push_back({Phase::Stay, false, i});
    }
  }
  for (size_t i = 0; i < previous_.size(); ++i) {
    Record& before = previous_[i];
    // Disabled, destroyed or re-registered colliders leave without an exit.
    if (!StillRegistered(before)) continue;
    if (currentIndex_.count(PairKey{before.a.get()->GetInstanceID(), before.b.get()->GetInstanceID()}))
      continue;
    before.pointCount = 0;
    before.velocityA = MeetingVelocity(before.bodyA.get());
    before.velocityB = MeetingVelocity(before.bodyB.get());
    before.impulseOnA = glm::vec3(0.0f);
    events_.push_back({Phase::Exit, true, i});
  }
  std::swap(previous_, current_);
  std::swap(previousIndex_, currentIndex_);
}

void ContactTracker::SortPoints() {
  // Points of one pair can come from several manifolds (one per compound child); group them.
  points_.resize(rawPoints_.size());
  for (Record& r : current_) r.pointCount = 0;
  for (const RawPoint& p : rawPoints_) ++current_[p.record].pointCount;
  size_t next = 0;
  for (Record& r : current_) {
    r.firstPoint = next;
    next += r.pointCount;
    r.pointCount = 0;
  }
  for (const RawPoint& p : rawPoints_) {
    Record& r = current_[p.record];
    points_[r.firstPoint + r.pointCount++] = p.point;
  }
}

void ContactTracker::Prune() {
  std::vector<Record> kept;
  previousIndex_.clear();
  for (Record& r : previous_) {
    if (!StillRegistered(r)) continue;
    previousIndex_[PairKey{r.a.get()->GetInstanceID(), r.b.get()->GetInstanceID()}] = kept.size();
    kept.push_back(std::move(r));
  }
  previous_ = std::move(kept);
}

void ContactTracker::Dispatch() {
  // Callbacks may add, remove or re-enable colliders: that changes the world, never these lists.
  // After Collect's swap, this step's records are in previous_ and the last step's in current_.
  for (const Event& e : events_) Deliver(e.phase, e.ofLastStep ? current_[e.record] : previous_[e.record]);
  events_.clear();
}

namespace {

// Sends to the collider's object and, when different, its body's object. Both are held by handle
// across the first send: its callbacks may destroy either.
template <typename F>
void ToSide(const Ref<Collider>& self, const Ref<Rigidbody>& body, F&& send) {
  Collider* c = self.get();
  if (!c) return;
  Ref<GameObject> own = &c->gameObject();
  Ref<GameObject> owner;
  if (Rigidbody* b = body.get(); b && &b->gameObject() != own.get()) owner = &b->gameObject();
  if (GameObject* g = own.get()) send(*g);
  if (GameObject* g = owner.get()) send(*g);
}

}  // namespace

void ContactTracker::Deliver(Phase phase, const Record& r) {
  if (r.trigger) {
    auto sendTrigger = [phase](GameObject& to, Collider& other) {
      switch (phase) {
        case Phase::Enter: to.SendTriggerEnter(other); break;
        case Phase::Stay: to.SendTriggerStay(other); break;
        case Phase::Exit: to.SendTriggerExit(other); break;
      }
    };
    // Each delivery re-reads the handles: an earlier callback may have destroyed either side.
    ToSide(r.a, r.bodyA, [&](GameObject& to) {
      if (Collider* other = r.b.get()) sendTrigger(to, *other);
    });
    ToSide(r.b, r.bodyB, [&](GameObject& to) {
      if (Collider* other = r.a.get()) sendTrigger(to, *other);
    });
    return;
  }
  SendCollision(phase, r, true);
  SendCollision(phase, r, false);
}

void ContactTracker::SendCollision(Phase phase, const Record& r, bool fromA) {
  Collider* self = fromA ? r.a.get() : r.b.get();
  Collider* other = fromA ? r.b.get() : r.a.get();
  if (!self || !other) return;
  Collision& c = scratch_;
  c.collider = other;
  c.rigidbody = fromA ? r.bodyB : r.bodyA;
  c.contacts.clear();
  const float sign = fromA ? 1.0f : -1.0f;
  for (size_t i = 0; i < r.pointCount; ++i) {
    ContactPoint p = points_[r.firstPoint + i];
    p.normal *= sign;
    if (!fromA) std::swap(p.thisCollider, p.otherCollider);
    c.contacts.push_back(p);
  }
  c.relativeVelocity = sign * (r.velocityB - r.velocityA);
  c.impulse = sign * r.impulseOnA;
  ToSide(fromA ? r.a : r.b, fromA ? r.bodyA : r.bodyB, [&](GameObject& to) {
    if (!c.collider) return;
    switch (phase) {
      case Phase::Enter: to.SendCollisionEnter(c); break;
      case Phase::Stay: to.SendCollisionStay(c); break;
      case Phase::Exit: to.SendCollisionExit(c); break;
    }
  });
}

}  // namespace engine
