#include "kit/traffic/RoadChaseDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace kit {

namespace {
glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

// Signed angle (radians, left positive) from the car's nose to a point.
float AngleTo(const engine::Transform& car, const glm::vec3& point) {
  const glm::vec3 aim = point - car.position();
  const glm::vec3 f = car.forward();
  return std::atan2(f.x * aim.z - f.z * aim.x, f.x * aim.x + f.z * aim.z);
}
}  // namespace

void RoadChaseDriver::Awake() { vehicle_ = GetComponent<WheeledVehicle>(); }

void RoadChaseDriver::OnEnable() {
  windowStart_ = transform().position();
  windowTime_ = 0;
  noHeadway_ = 0;
  upsideDown_ = 0;
  backOut_ = 0;
  backOuts_ = 0;
  stranded_ = false;
  passing_ = false;
  blockedAt_ = -1;
}

bool RoadChaseDriver::reached() const {
  const engine::Transform* t = target.get();
  return t && glm::distance(Ground(t->position()), Ground(transform().position())) <= stopDistance;
}

bool RoadChaseDriver::PlanStale() const {
  const engine::Transform* t = target.get();
  if (!t) return false;
  // Planning again in the middle of a turn would pick the road by the car's slant: keep the way
  // while the target stays put and the car on it.
  if (glm::distance(Ground(t->position()), Ground(plannedFor_)) > replanMove) return true;
  return Nearest().off > replanOffPath;
}

float RoadChaseDriver::SafeSpeed() const {
  // The slowest of what each stretch ahead allows for its bend against the car's nose, given
  // what the car can still brake away before it gets there.
  constexpr float kBraking = 5.0f;  // m/s²
  glm::vec2 nose = Ground(transform().forward());
  nose = glm::length(nose) > 1e-4f ? glm::normalize(nose) : glm::vec2(0, 1);
  const PathSpot at = Nearest();
  float wanted = topSpeed;
  float ahead = 0;
  glm::vec2 from = at.point;
  for (size_t i = at.segment; i < path_.size() && ahead < brakeLookAhead; ++i) {
    const glm::vec2 to = Ground(path_[i]);
    const float len = glm::distance(from, to);
    if (len < 1e-3f) continue;
    const float bend = std::acos(std::clamp(glm::dot((to - from) / len, nose), -1.0f, 1.0f));
    // A right angle at cornerSpeed; turning round slower still.
    float v = topSpeed + (cornerSpeed - topSpeed) * std::clamp(bend / glm::radians(70.0f), 0.0f, 1.0f);
    if (bend > glm::radians(90.0f))
      v = cornerSpeed * (1.0f - 0.4f * std::min(1.0f, (bend - glm::radians(90.0f)) / glm::radians(90.0f)));
    const float mps = v / 3.6f;
    wanted = std::min(wanted, std::sqrt(mps * mps + 2 * kBraking * ahead) * 3.6f);
    ahead += len;
    from = to;
  }
  return wanted;
}

float RoadChaseDriver::BlockedAt(float mps) const {
  // A sphere about the size of the car's front swept along its nose, high enough to pass over
  // kerbs; it starts inside the car's own body, which a sweep passes by.
  constexpr float kRadius = 0.6f;
  const float reach = std::clamp(mps * mps / 10.0f + 6.0f, 6.0f, 20.0f);
  glm::vec3 nose = transform().forward();
  nose.y = 0;
  if (glm::length(nose) < 1e-4f) return -1;
  const auto hit = engine::Physics::SphereCast(
      transform().position() + glm::vec3(0, 0.3f, 0), kRadius, glm::normalize(nose), reach,
      engine::LayerMask::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
  if (!hit || !hit->collider) return -1;
  const engine::Transform& struck = hit->collider->gameObject().transform();
  const engine::Transform* t = target.get();
  if (struck.IsChildOf(&transform()) || (t && (&struck == t || struck.IsChildOf(t)))) return -1;
  return hit->distance;
}

void RoadChaseDriver::Replan() {
  const engine::Transform* t = target.get();
  if (!t) return;
  plannedFor_ = t->position();
  if (const RoadGraph* graph = graph_.get()) {
    LaneStyle style = lanes;
    if (passing_) style.laneOffset = -style.laneOffset;
    LanePath plan = PlanLanePath(*graph, transform().position(), transform().forward(), t->position(), style);
    if (plan.ok()) {
      path_ = std::move(plan.points);
      return;
    }
  }
  engine::NavMeshPath plan;
  if (engine::NavMesh::CalculatePath(transform().position(), t->position(), roads, plan))
    path_ = std::move(plan.corners);
}

RoadChaseDriver::PathSpot RoadChaseDriver::Nearest() const {
  const glm::vec2 me = Ground(transform().position());
  PathSpot spot{0, me, std::numeric_limits<float>::infinity()};
  for (size_t i = 1; i < path_.size(); ++i) {
    const glm::vec2 a = Ground(path_[i - 1]), b = Ground(path_[i]);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float k = len2 > 1e-6f ? std::clamp(glm::dot(me - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 p = a + ab * k;
    const float d = glm::distance(p, me);
    if (d < spot.off) spot = {i, p, d};
  }
  return spot;
}

glm::vec3 RoadChaseDriver::AimPoint(float ahead) const {
  // The nearest point of the path, then on along it.
  const PathSpot nearest = Nearest();
  const size_t segment = nearest.segment;
  float left = ahead;
  glm::vec2 at = nearest.point;
  for (size_t i = segment; i < path_.size(); ++i) {
    const glm::vec2 next = Ground(path_[i]);
    const float d = glm::distance(at, next);
    if (d >= left) {
      const glm::vec2 p = at + (next - at) * (left / std::max(d, 1e-6f));
      return {p.x, 0, p.y};
    }
    left -= d;
    at = next;
  }
  return path_.empty() ? transform().position() : path_.back();
}

bool RoadChaseDriver::Watch(float dt, bool pulling) {
  // On its side or roof: no backing out will help.
  upsideDown_ = transform().up().y < 0.4f ? upsideDown_ + dt : 0.0f;
  if (upsideDown_ >= flipSeconds) stranded_ = true;
  if (!pulling) {
    // Waiting by choice is not being stuck.
    windowStart_ = transform().position();
    windowTime_ = 0;
    noHeadway_ = 0;
    return false;
  }
  windowTime_ += dt;
  noHeadway_ += dt;
  if (windowTime_ >= stuckSeconds) {
    glm::vec2 nose = Ground(transform().forward());
    nose = glm::length(nose) > 1e-4f ? glm::normalize(nose) : glm::vec2(0, 1);
    const float forward = glm::dot(Ground(transform().position()) - Ground(windowStart_), nose);
    // Backing out and nosing into the same kerb again is no headway: only getting clearly on is.
    const bool clear = forward >= 4.0f * stuckProgress;
    if (clear) {
      noHeadway_ = 0;
      stranded_ = false;
    }
    if (forward < stuckProgress && backOut_ <= 0 && upsideDown_ <= 0) {
      backOut_ = backOutSeconds;
      backOutSteer_ = lastSteer_ > 0 ? -1.0f : 1.0f;
      ++backOuts_;
    }
    windowStart_ = transform().position();
    windowTime_ = 0;
  }
  if (noHeadway_ >= strandSeconds) stranded_ = true;
  return backOut_ > 0;
}

void RoadChaseDriver::FixedUpdate() {
  WheeledVehicle* vehicle = vehicle_.get();
  if (!vehicle || !target) return;
  const float dt = engine::Time::fixedDeltaTime();
  vehicle->SetDriveMode(DriveMode::External);
  replanTimer_ -= dt;
  if (path_.empty() || (replanTimer_ <= 0 && PlanStale())) {
    replanTimer_ = replanSeconds;
    Replan();
  }
  DriveInput in;
  // At the end of the way, or past it (nothing of it nearer than its last point).
  const bool atEnd = path_.size() < 2 ||
                     glm::distance(Ground(path_.back()), Ground(transform().position())) < 2.5f ||
                     glm::distance(Nearest().point, Ground(path_.back())) < 0.05f;
  if (reached() || atEnd) {
    Watch(dt, false);
    backOut_ = 0;
    in.throttle = vehicle->forwardSpeed() > 1.0f ? -1.0f : 0.0f;
    in.handBrake = vehicle->speed() < 1.0f;
    vehicle->SetExternalInput(in);
    return;
  }
  if (Watch(dt, true)) {
    // Reversing with the wheel the other way swings the nose off what it ran into.
    backOut_ -= dt;
    in.throttle = -1.0f;
    in.steer = backOutSteer_;
    if (backOut_ <= 0) {
      // Plan afresh from where it came to, and judge the headway from here. What blocked it most
      // likely stands in its lane: the new way goes by on the other side of the road.
      passing_ = !passing_;
      path_.clear();
      windowStart_ = transform().position();
      windowTime_ = 0;
    }
    vehicle->SetExternalInput(in);
    return;
  }
  const float mps = std::max(vehicle->forwardSpeed(), 0.0f) / 3.6f;
  const float look = std::clamp(mps * 0.7f, minLookAhead, steerLookAhead);
  const float angle = AngleTo(transform(), AimPoint(look));
  // Steering right is positive; an aim to the left is a positive angle about +Y.
  in.steer = std::clamp(-glm::degrees(angle) / maxSteerAngle, -1.0f, 1.0f);
  lastSteer_ = in.steer;
  float wanted = SafeSpeed();
  sinceSwap_ += dt;
  lookTimer_ -= dt;
  if (lookTimer_ <= 0) {
    lookTimer_ = kLookInterval;
    blockedAt_ = graph_ && std::abs(in.steer) < 0.2f ? BlockedAt(mps) : -1.0f;
    // Something standing in the lane ahead: round it on the other side of the road.
    if (blockedAt_ >= 0 && sinceSwap_ > 2.0f) {
      passing_ = !passing_;
      sinceSwap_ = 0;
      Replan();
    }
  }
  if (blockedAt_ >= 0) {
    constexpr float kBraking = 5.0f;
    wanted = std::min(wanted, std::sqrt(2 * kBraking * std::max(0.0f, blockedAt_ - 4.0f)) * 3.6f);
  }
  const float speed = vehicle->forwardSpeed();
  if (speed < wanted) {
    in.throttle = 1.0f;
  } else if (speed > wanted + 3.0f) {
    in.throttle = -std::clamp((speed - wanted) / 10.0f, 0.3f, 1.0f);
  }
  vehicle->SetExternalInput(in);
}

}  // namespace kit
