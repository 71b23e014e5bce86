/*
 * Each fixed step turns the car's place on its route into a speed and then a new pose. FixedUpdate
 * takes the lowest of the cruising speed, the speed that can still stop within FreeDistance, and
 * TurnLimit. It moves a copy of the cursor with Advance, turns it into a pose with PoseAt, and
 * commits it through Place unless that would start an overlap with another car. FreeDistance
 * probes with the same Advance and PoseAt, so the path it checks is the one driven later. SetRoute
 * must succeed before the car drives, and cars find each other through the shared RoadUsers lists.
 */
#include "kit/traffic/RoadFollower.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Rigidbody.h"
#include "kit/traffic/RoadUser.h"
#include "kit/traffic/RoadUsers.h"
#include "kit/traffic/VehicleRecord.h"

namespace kit {

namespace {

constexpr float kSampleStep = 1.5f;     // metres between checked points of the path ahead
constexpr float kSideClearance = 0.3f;  // kept beside the car to what it passes
constexpr float kTurnStep = 0.5f;       // metres per curve integration step
constexpr float kSharpTurnCos = 0.94f;  // headings turning more than ~20 degrees slow down
constexpr float kStopLine = 0.5f;       // stops this far before the junction it gives way at

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

// Starts at a for t = 0 and ends at b for t = 1; c only pulls the curve and is not passed through.
glm::vec3 Bezier(const glm::vec3& a, const glm::vec3& c, const glm::vec3& b, float t) {
  const float u = 1 - t;
  return u * u * a + 2 * u * t * c + t * t * b;
}

// The derivative by t: its direction gives the car's heading, its length the metres covered per
// unit of t, which Advance divides by.
glm::vec3 BezierTangent(const glm::vec3& a, const glm::vec3& c, const glm::vec3& b, float t) {
  return 2 * (1 - t) * (c - a) + 2 * t * (b - c);
}

// Points less than 0.1 mm apart on the ground have no usable direction, so +Z stands in and the
// result stays a unit vector.
glm::vec3 FlatDirection(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d(to.x - from.x, 0, to.z - from.z);
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : glm::vec3(0, 0, 1);
}

}  // namespace

// Two rectangles are apart exactly when their shadows on one of these axes are. Two default cars
// side by side, facing the same way, reach 0.9 + 0.9 = 1.8 m: centres 1.9 m apart are clear, 1.7 m
// overlap, and just touching counts as overlapping.
bool Footprint::Overlaps(const Footprint& o) const {
  // Separating axes: the two axes of each rectangle.
  const glm::vec2 axes[4] = {forward, {forward.y, -forward.x}, o.forward, {o.forward.y, -o.forward.x}};
  const glm::vec2 d = o.centre - centre;
  for (const glm::vec2& axis : axes) {
    const auto reach = [&axis](const Footprint& f) {
      const glm::vec2 side(f.forward.y, -f.forward.x);
      return f.half.y * std::abs(glm::dot(f.forward, axis)) + f.half.x * std::abs(glm::dot(side, axis));
    };
    if (std::abs(glm::dot(d, axis)) > reach(*this) + reach(o)) return false;
  }
  return true;
}

// Folds the point into one quadrant and measures how far it lies past each edge. For the default
// size, 1.9 m to the side and 3.2 m ahead leaves (1, 1), so 1.41 m; negative parts are cut to 0.
float Footprint::Distance(glm::vec2 point) const {
  const glm::vec2 d = point - centre;
  const glm::vec2 side(forward.y, -forward.x);
  const glm::vec2 local(std::abs(glm::dot(d, side)) - half.x, std::abs(glm::dot(d, forward)) - half.y);
  return glm::length(glm::max(local, glm::vec2(0.0f)));
}

void RoadFollower::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  record_ = GetComponent<VehicleRecord>();
}

void RoadFollower::OnEnable() {
  if (RoadUsers* users = RoadUsers::Current()) RoadUsers::Add(users->cars, this);
}

// The list holds raw pointers that other cars read every step, so the car has to leave it here.
void RoadFollower::OnDisable() {
  if (RoadUsers* users = RoadUsers::Find()) RoadUsers::Remove(users->cars, this);
}

// Everything is checked before any member changes, so a refused call leaves the present route as
// it was.
bool RoadFollower::SetRoute(std::shared_ptr<const RoadGraph> graph, int from, int to) {
  if (!graph || !graph->valid(from) || !graph->valid(to)) return false;
  const auto links = graph->neighbours(from);
  if (std::find(links.begin(), links.end(), to) == links.end()) return false;
  graph_ = std::move(graph);
  at_ = Cursor{from, to, -1, false, 0};
  // TurnIn and PickNext read graph_, so both must come after it is set.
  at_.s = TurnIn(from, to);
  at_.next = PickNext(from, to);
  currentSpeed_ = 0;
  Place(PoseAt(at_));
  return true;
}

float RoadFollower::Length(int a, int b) const {
  return glm::distance(graph_->position(a), graph_->position(b));
}

// The 0.4 keeps the curves at a short road's two ends from meeting: a 10 m road gives 4 m to each
// and keeps 2 m straight.
float RoadFollower::TurnIn(int a, int b) const { return std::min(junctionRadius, 0.4f * Length(a, b)); }

int RoadFollower::PickNext(int from, int to) const {
  const auto links = graph_->neighbours(to);
  std::vector<int> onward;
  for (int n : links) {
    if (n != from) onward.push_back(n);
  }
  // A next equal to from is how the rest of the code sees a U-turn.
  if (onward.empty()) return from;  // dead end: turn round
  return onward[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(onward.size())))];
}

glm::vec3 RoadFollower::LanePoint(int from, int to, float along) const {
  const glm::vec3 a = graph_->position(from), b = graph_->position(to);
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  const glm::vec3 up(0, rideHeight, 0);
  if (length < 1e-4f) return a + up;
  const glm::vec3 dir = d / length;
  // Up x the flat direction: the right-hand side of the way driven.
  const glm::vec3 flat = FlatDirection(a, b);
  // The distance along follows the road's slope, while the lane offset stays level.
  return a + dir * along + glm::vec3(flat.z, 0, -flat.x) * laneOffset + up;
}

// Joins the end of the lane driven in to the start of the lane driven out. Needs c.next to be a
// real node, so callers check for -1 first.
RoadFollower::Turn RoadFollower::TurnAt(const Cursor& c) const {
  Turn t;
  t.p0 = LanePoint(c.from, c.to, Length(c.from, c.to) - TurnIn(c.from, c.to));
  t.p1 = LanePoint(c.to, c.next, TurnIn(c.to, c.next));
  const glm::vec3 in = FlatDirection(graph_->position(c.from), graph_->position(c.to));
  const glm::vec3 out = FlatDirection(graph_->position(c.to), graph_->position(c.next));
  const float cross = in.x * out.z - in.z * out.x;
  const float along = glm::dot(in, out);
  t.sharp = along < kSharpTurnCos;
  if (std::abs(cross) > 0.05f) {
    // Where the two lanes' lines meet: the curve bends round that corner.
    const glm::vec2 p0 = Ground(t.p0), p1 = Ground(t.p1), d0 = Ground(in), d1 = Ground(out);
    // Example: driving in along +X and out along +Z, node at the origin, offset 2 and turn-in 7.
    // Then p0 = (-7, -2), p1 = (2, 7), w = (9, 9), k = 9 and the corner is (2, -2). The divisor
    // equals cross, which the test above keeps away from zero.
    const glm::vec2 w = p1 - p0;
    const float k = (w.x * d1.y - w.y * d1.x) / (d0.x * d1.y - d0.y * d1.x);
    const glm::vec2 corner = p0 + d0 * k;
    t.control = glm::vec3(corner.x, 0.5f * (t.p0.y + t.p1.y), corner.y);
  } else if (along > 0) {
    // Nearly parallel lanes meet far away or nowhere, so the midpoint is used and the curve
    // becomes a straight line.
    t.control = 0.5f * (t.p0 + t.p1);
  } else {
    // Turning round at a dead end: swing out beyond the node.
    t.control = 0.5f * (t.p0 + t.p1) + in * (2.0f * laneOffset + TurnIn(c.from, c.to));
  }
  return t;
}

RoadFollower::Pose RoadFollower::PoseAt(const Cursor& c) const {
  if (!c.turning) {
    const glm::vec3 dir = FlatDirection(graph_->position(c.from), graph_->position(c.to));
    return {LanePoint(c.from, c.to, c.s), dir};
  }
  const Turn t = TurnAt(c);
  // Height is dropped from the heading, so the car stays level on slopes.
  glm::vec3 tangent = BezierTangent(t.p0, t.control, t.p1, c.s);
  tangent.y = 0;
  const float len = glm::length(tangent);
  return {Bezier(t.p0, t.control, t.p1, c.s),
          len > 1e-4f ? tangent / len : FlatDirection(graph_->position(c.to), graph_->position(c.next))};
}

// Spends the distance on alternating stretches of road and curve. The guard bounds how many of
// these one call may pass through.
bool RoadFollower::Advance(Cursor& c, float distance, bool choose) const {
  for (int guard = 0; guard < 64 && distance > 1e-5f; ++guard) {
    if (!c.turning) {
      const float end = Length(c.from, c.to) - TurnIn(c.from, c.to);
      if (c.s + distance < end) {
        c.s += distance;
        return true;
      }
      // Without a chosen turn there is no curve to enter, so the cursor waits at the road's end.
      if (c.next < 0) {
        c.s = end;
        return false;
      }
      distance -= std::max(0.0f, end - c.s);
      c.turning = true;
      c.s = 0;
      continue;
    }
    const Turn t = TurnAt(c);
    while (distance > 1e-5f && c.s < 1.0f) {
      const float step = std::min(distance, kTurnStep);
      // Dividing by the curve's local speed keeps the car's pace even: where the tangent is 18
      // long, a 0.5 m step adds about 0.028 to s. The floor avoids dividing by zero.
      const float rate = std::max(0.1f, glm::length(BezierTangent(t.p0, t.control, t.p1, c.s)));
      c.s = std::min(1.0f, c.s + step / rate);
      distance -= step;
    }
    if (c.s < 1.0f) return true;
    // Out of the junction onto the next road; looking ahead, the turn after it is not known yet.
    const int after = choose ? PickNext(c.to, c.next) : -1;
    // The new road starts at its turn-in, just where the curve ended, so the pose does not jump.
    c = Cursor{c.to, c.next, after, false, TurnIn(c.to, c.next)};
  }
  return true;
}

// A car without a record counts as driven by traffic.
bool RoadFollower::Driving() const {
  if (!graph_ || at_.from < 0) return false;
  const VehicleRecord* record = record_.get();
  return !record || record->status == VehicleStatus::AI;
}

Footprint RoadFollower::FootprintAt(const Pose& pose) const {
  return {Ground(pose.position), glm::normalize(Ground(pose.forward) + glm::vec2(1e-6f, 0)), halfSize};
}

// Narrows the lists to what is near, checks the junction, then anyone beside the front, and last
// samples the path from the bumper on. The result only shrinks from lookAhead.
float RoadFollower::FreeDistance() {
  RoadUsers* users = RoadUsers::Current();
  if (!users) return lookAhead;
  const glm::vec2 me = Ground(pose_.position);
  const glm::vec2 ahead = Ground(pose_.forward);
  const float reach = lookAhead + halfSize.y + 6.0f;
  // Only what is near and not behind the car can end up in its way.
  const auto relevant = [&](glm::vec2 p) {
    const glm::vec2 d = p - me;
    return glm::dot(d, d) < reach * reach && glm::dot(d, ahead) > -halfSize.y - 4.0f;
  };
  std::array<const RoadFollower*, 16> cars{};
  size_t carCount = 0;
  for (const RoadFollower* other : users->cars) {
    if (other == this || carCount == cars.size()) continue;
    if (relevant(other->footprint().centre)) cars[carCount++] = other;
  }
  std::array<const RoadUser*, 16> others{};
  size_t otherCount = 0;
  for (const RoadUser* other : users->others) {
    // A RoadUser on this same object is skipped, or the car would brake for itself.
    if (otherCount == others.size() || &other->gameObject() == &gameObject()) continue;
    if (relevant(Ground(other->transform().position()))) others[otherCount++] = other;
  }

  float free = lookAhead;
  // The junction ahead is taken by a car turning in it from another road: stop at its edge.
  if (!at_.turning) {
    // From the front bumper; a car whose front is past the line already is committed and goes on.
    const float toLine = Length(at_.from, at_.to) - TurnIn(at_.from, at_.to) - at_.s - halfSize.y - stopLine;
    if (toLine >= 0 && toLine < lookAhead) {
      for (const RoadFollower* other : users->cars) {
        if (other == this || !other->Driving()) continue;
        // Cars turning in from the same road are left to the path samples below.
        if (other->at_.turning && other->at_.to == at_.to && other->at_.from != at_.from) {
          // FixedUpdate takes gap off again, so the front comes to rest on the line itself.
          free = toLine + gap;
          break;
        }
      }
    }
  }
  if (carCount == 0 && otherCount == 0) return free;

  const Footprint mine = FootprintAt(pose_);
  // Someone already against the front half of the car (stepped out beside it): stand still.
  for (size_t i = 0; i < otherCount; ++i) {
    const glm::vec3 at = others[i]->transform().position();
    const glm::vec2 p(at.x, at.z);
    if (glm::dot(p - mine.centre, mine.forward) > 0 && mine.Distance(p) < others[i]->radius + kSideClearance)
      return 0.0f;
  }
  Cursor c = at_;
  // The cursor marks the car's centre; half a length on, d = 0 is the front bumper.
  if (!Advance(c, halfSize.y, false)) return free;
  for (float d = 0; d <= free; d += kSampleStep) {
    // Each sample tests a circle of 0.9 + 0.3 = 1.2 m by default. At 1.5 m spacing the circles
    // overlap, and midway between two they still cover 0.94 m to each side, more than the half
    // width.
    const glm::vec2 p = Ground(PoseAt(c).position);
    for (size_t i = 0; i < carCount; ++i) {
      if (cars[i]->footprint().Distance(p) < mine.half.x + kSideClearance) return std::min(free, d);
    }
    for (size_t i = 0; i < otherCount; ++i) {
      if (others[i]->GroundDistance(glm::vec3(p.x, 0, p.y)) < mine.half.x + kSideClearance)
        return std::min(free, d);
    }
    // Past the end of a road whose turn is undecided nothing can be checked, so free stands as it
    // is.
    if (!Advance(c, kSampleStep, false)) break;
  }
  return free;
}

// With the defaults, 5 m before a sharp turn allows sqrt(20.25 + 35) = 7.4 m/s, and slowing from 8
// m/s begins about 6.25 m before it.
float RoadFollower::TurnLimit() const {
  if (at_.turning) return TurnAt(at_).sharp ? turnSpeed : speed;
  if (at_.next < 0 || !TurnAt(at_).sharp) return speed;
  const float toTurn = Length(at_.from, at_.to) - TurnIn(at_.from, at_.to) - at_.s;
  // Comfortable braking (half the planned rate) into the turn.
  return std::sqrt(turnSpeed * turnSpeed + braking * std::max(0.0f, toTurn));
}

void RoadFollower::Place(const Pose& pose) {
  pose_ = pose;
  const glm::quat facing = glm::angleAxis(std::atan2(pose.forward.x, pose.forward.z), glm::vec3(0, 1, 0));
  // Refreshed at once, so cars stepping later in the same tick test against the new place.
  print_ = FootprintAt(pose);
  engine::Rigidbody* body = body_.get();
  if (body && body->isKinematic() && body->isActiveAndEnabled()) {
    body->MovePosition(pose.position);
    body->MoveRotation(facing);
  } else {
    transform().SetPositionAndRotation(pose.position, facing);
  }
}

void RoadFollower::UpdateObstacle(float dt) {
  if (!obstacleWhenSlow) return;
  // Pseudo-agents in the crowd cost every walker near them: only while the car stands or creeps.
  stoppedFor_ = currentSpeed_ < 3.0f ? stoppedFor_ + dt : 0.0f;
  const bool want = stoppedFor_ > 0.1f;
  engine::NavMeshObstacle* obstacle = obstacle_.get();
  if (!obstacle) {
    // The obstacle is made only when first needed and afterwards just switched on and off.
    if (!want || !engine::NavSystem::Current()) return;
    obstacle = gameObject().AddComponent<engine::NavMeshObstacle>();
    obstacle->SetSize({2 * halfSize.x, 1.5f, 2 * halfSize.y});
    // Centred 0.75 m above the road, the 1.5 m high box stands on it whatever the ride height.
    obstacle->SetCenter({0, 0.75f - rideHeight, 0});
    obstacle_ = obstacle;
  }
  if (obstacle->enabled() != want) obstacle->SetEnabled(want);
}

void RoadFollower::FixedUpdate() {
  if (!Driving()) {
    // Driven by someone else or knocked about: where the body really is.
    currentSpeed_ = 0;
    if (engine::NavMeshObstacle* obstacle = obstacle_.get(); obstacle && obstacle->enabled())
      obstacle->SetEnabled(false);
    const engine::Transform& t = transform();
    // Other cars keep braking for this one through its footprint, so it follows the real
    // transform.
    print_ = FootprintAt({t.position(), t.forward()});
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  const float free = FreeDistance();
  // The speed that braking can bring to zero within the distance left: free 5 and gap 2 leave 3 m,
  // so sqrt(2 * 7 * 3) = 6.5 m/s.
  const float stopping = std::sqrt(2.0f * braking * std::max(0.0f, free - gap));
  const float target = std::min({speed, stopping, TurnLimit()});
  // Waiting means held by something ahead; slowing for a turn alone does not count.
  waiting_ = stopping < speed && target < 0.5f;
  // Slowing may use three times the planned rate, 21 m/s² by default, for things that appear late.
  currentSpeed_ = target > currentSpeed_ ? std::min(target, currentSpeed_ + acceleration * dt)
                                         : std::max(target, currentSpeed_ - 3.0f * braking * dt);
  // Must run before the return below, or a standing car would never get its obstacle.
  UpdateObstacle(dt);
  if (currentSpeed_ <= 1e-4f) {
    currentSpeed_ = 0;
    return;
  }
  // Works on a copy, so a refused move leaves at_ untouched.
  Cursor next = at_;
  Advance(next, currentSpeed_ * dt, true);
  const Pose pose = PoseAt(next);
  // Never into another traffic car: whatever the planning missed, stay put instead.
  if (RoadUsers* users = RoadUsers::Current()) {
    const Footprint& now = print_;
    const Footprint then = FootprintAt(pose);
    for (const RoadFollower* other : users->cars) {
      if (other == this) continue;
      const Footprint& theirs = other->footprint();
      // Only a new overlap stops the car; two that already overlap may still drive apart.
      if (then.Overlaps(theirs) && !now.Overlaps(theirs)) {
        currentSpeed_ = 0;
        waiting_ = true;
        return;
      }
    }
  }
  at_ = next;
  Place(pose);
}

}  // namespace kit
