#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {

constexpr float kMovedEpsilon = 1e-4f;
// Below this speed the agent keeps its heading instead of spinning on the spot.
constexpr float kTurnMinSpeed = 0.05f;
constexpr float kArrivalEpsilon = 0.01f;
// How far the crowd's end-of-path slowdown is undone (see BeforeCrowdUpdate).
constexpr float kMinSlowdown = 0.1f;
constexpr int kMaxRemainingCorners = 256;

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float WrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

}  // namespace

void NavMeshAgent::SetSpeed(float v) { speed_ = std::max(0.0f, v); }
void NavMeshAgent::SetAcceleration(float a) { acceleration_ = std::max(0.0f, a); }
void NavMeshAgent::SetStoppingDistance(float d) { stoppingDistance_ = std::max(0.0f, d); }
void NavMeshAgent::SetRadius(float r) { radius_ = std::max(0.01f, r); }
void NavMeshAgent::SetHeight(float h) { height_ = std::max(0.01f, h); }

float NavMeshAgent::GetAreaCost(int area) const {
  return area >= 0 && area < kNavAreaCount ? filter_.costs[static_cast<size_t>(area)] : 0.0f;
}

void NavMeshAgent::SetAreaCost(int area, float cost) {
  // Detour's search needs costs of at least one to stay admissible.
  if (area >= 0 && area < kNavAreaCount) filter_.costs[static_cast<size_t>(area)] = std::max(1.0f, cost);
}

int NavMeshAgent::FilterSlot() const { return system_ ? system_->FilterSlot(filter_) : 0; }

void NavMeshAgent::OnEnable() {
  NavSystem* system = NavSystem::Current();
  if (!system) {
    Log::Error("NavMeshAgent on '{}': no navigation system is installed", name());
    return;
  }
  system->Register(this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(this);
}

const dtCrowdAgent* NavMeshAgent::crowdAgent() const {
  if (slot_ < 0 || !system_ || !system_->crowd()) return nullptr;
  return system_->crowd()->getAgent(slot_);
}

dtCrowdAgent* NavMeshAgent::editableCrowdAgent() const {
  if (slot_ < 0 || !system_ || !system_->crowd()) return nullptr;
  return system_->crowd()->getEditableAgent(slot_);
}

dtCrowdAgentParams NavMeshAgent::CrowdParams(float maxSpeed) const {
  dtCrowdAgentParams p{};
  p.radius = radius_;
  p.height = height_;
  p.maxAcceleration = acceleration_;
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = radius_ * 12.0f;
  p.pathOptimizationRange = radius_ * 30.0f;
  // No separation steering: it pushes over the whole query range (6 m for a pedestrian) and keeps
  // agents from settling on goals next to anything. Avoidance and collision resolution suffice.
  p.separationWeight = 0.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS |
                  DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = static_cast<unsigned char>(FilterSlot());
  p.userData = const_cast<NavMeshAgent*>(this);
  return p;
}

void NavMeshAgent::PushParams(float maxSpeed) {
  const dtCrowdAgentParams p = CrowdParams(maxSpeed);
  system_->crowd()->updateAgentParameters(slot_, &p);
}

void NavMeshAgent::Place() { PlaceAt(transform().position() - glm::vec3(0, baseOffset_, 0)); }

void NavMeshAgent::PlaceAt(const glm::vec3& at) {
  if (!system_ || !system_->crowd() || slot_ >= 0) return;
  // A full crowd regrows inside this call and places every agent again, this one included.
  const int slot = system_->AddCrowdAgent(&at.x, CrowdParams(stopped_ ? 0.0f : speed_));
  if (slot < 0) return;
  slot_ = slot;
  lastWritten_ = transform().position();
  lastVersion_ = transform().version();
  if (crowdAgent()->state == DT_CROWDAGENT_STATE_INVALID) {
    Log::Warning("NavMeshAgent on '{}': not close enough to the navigation mesh", name());
    return;
  }
  if (hasDestination_) {
    // The mesh may have been rebuilt under us: find the destination's polygon again.
    const dtNavMeshQuery* query = system_->navMesh()->detourQuery();
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    query->findNearestPoly(&destination_.x, kNavQueryExtents, system_->crowd()->getFilter(FilterSlot()), &ref,
                           &nearest.x);
    if (ref) {
      targetRef_ = ref;
      destination_ = nearest;
      RequestMove();
    } else {
      hasDestination_ = false;
    }
  }
}

void NavMeshAgent::Unplace(bool releaseSlot) {
  if (slot_ >= 0 && releaseSlot && system_) system_->RemoveCrowdAgent(slot_);
  slot_ = -1;
}

void NavMeshAgent::RequestMove() {
  if (!hasDestination_) return;
  system_->crowd()->requestMoveTarget(slot_, targetRef_, &destination_.x);
}

bool NavMeshAgent::isOnNavMesh() const {
  const dtCrowdAgent* ag = crowdAgent();
  return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!isOnNavMesh()) {
    Log::Error("NavMeshAgent on '{}': SetDestination needs an active agent placed on a navigation mesh",
               name());
    return false;
  }
  const dtNavMeshQuery* query = system_->navMesh()->detourQuery();
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  query->findNearestPoly(&target.x, kNavQueryExtents, system_->crowd()->getFilter(FilterSlot()), &ref,
                         &nearest.x);
  if (!ref) return false;
  // Chasers set the same destination every step; re-planning each time would only cost.
  if (hasDestination_ && ref == targetRef_ && glm::distance(nearest, destination_) < kMovedEpsilon)
    return true;
  hasDestination_ = true;
  targetRef_ = ref;
  destination_ = nearest;
  RequestMove();
  return true;
}

glm::vec3 NavMeshAgent::destination() const {
  return hasDestination_ ? destination_ : transform().position();
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  targetRef_ = 0;
  if (!crowdAgent()) return;
  // A velocity request of zero keeps the crowd steering (and braking) the agent; "no target"
  // would leave its last desired velocity in place.
  const float zero[3] = {0, 0, 0};
  system_->crowd()->requestMoveVelocity(slot_, zero);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  if (dtCrowdAgent* ag = editableCrowdAgent()) {
    if (stopped) {
      dtVset(ag->vel, 0, 0, 0);
      dtVset(ag->nvel, 0, 0, 0);
      dtVset(ag->dvel, 0, 0, 0);
    }
    PushParams(stopped ? 0.0f : speed_);
  }
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!system_ || !system_->crowd()) return false;
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  system_->navMesh()->detourQuery()->findNearestPoly(
      &position.x, kNavQueryExtents, system_->crowd()->getFilter(FilterSlot()), &ref, &nearest.x);
  if (!ref) return false;
  Unplace(true);
  PlaceAt(position);
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag) return false;
  transform().SetPosition(glm::vec3(ag->npos[0], ag->npos[1] + baseOffset_, ag->npos[2]));
  lastWritten_ = transform().position();
  lastVersion_ = transform().version();
  return true;
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = crowdAgent();
  return hasDestination_ && ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* ag = crowdAgent();
  return hasDestination_ && ag && Pending(ag->targetState);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!hasPath()) return NavMeshPathStatus::PathInvalid;
  const dtCrowdAgent* ag = crowdAgent();
  return ag->corridor.getLastPoly() == targetRef_ ? NavMeshPathStatus::PathComplete
                                                  : NavMeshPathStatus::PathPartial;
}

glm::vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = crowdAgent();
  return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0.0f);
}

float NavMeshAgent::DistanceToEndOfCorners() const {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag || ag->ncorners == 0) return 0.0f;
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    return std::numeric_limits<float>::infinity();
  float sum = 0;
  const float* from = ag->npos;
  for (int i = 0; i < ag->ncorners; ++i) {
    sum += dtVdist(from, &ag->cornerVerts[i * 3]);
    from = &ag->cornerVerts[i * 3];
  }
  return sum;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0.0f;
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag || Pending(ag->targetState)) return std::numeric_limits<float>::infinity();
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
  const float nearEnd = DistanceToEndOfCorners();
  if (std::isfinite(nearEnd)) return nearEnd;
  // The crowd only keeps the next few corners; walk the whole corridor for the rest.
  float corners[kMaxRemainingCorners * 3];
  unsigned char flags[kMaxRemainingCorners];
  dtPolyRef refs[kMaxRemainingCorners];
  dtCrowdAgent* edit = editableCrowdAgent();
  const int n = edit->corridor.findCorners(corners, flags, refs, kMaxRemainingCorners,
                                           system_->navMesh()->detourQuery(),
                                           system_->crowd()->getFilter(FilterSlot()));
  float sum = 0;
  const float* from = ag->npos;
  for (int i = 0; i < n; ++i) {
    sum += dtVdist(from, &corners[i * 3]);
    from = &corners[i * 3];
  }
  return sum;
}

void NavMeshAgent::BeforeCrowdUpdate() {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag) return;
  if (updatePosition_ && transform().version() != lastVersion_ &&
      glm::distance(transform().position(), lastWritten_) > kMovedEpsilon) {
    // Someone else moved the object: continue from where it was put.
    Unplace(true);
    Place();
    ag = crowdAgent();
    if (!ag) return;
  }
  float maxSpeed = stopped_ ? 0.0f : speed_;
  if (maxSpeed > 0 && hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const float d = DistanceToEndOfCorners();
    if (d <= stoppingDistance_ + kArrivalEpsilon) {
      maxSpeed = 0.0f;
    } else if (autoBraking_ && std::isfinite(d)) {
      // The speed from which braking at `acceleration` ends exactly at the stopping distance.
      maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * acceleration_ * (d - stoppingDistance_)));
      // The crowd scales speed down by distance / (2 radius) near the end, which alone would creep
      // towards the goal for seconds; divide that out and let the braking curve shape the approach.
      const float* end = &ag->cornerVerts[(ag->ncorners - 1) * 3];
      const float slow = std::clamp(dtVdist2D(ag->npos, end) / (2.0f * radius_), kMinSlowdown, 1.0f);
      maxSpeed /= slow;
    }
  }
  PushParams(maxSpeed);
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
  WriteTransform(dt);
}

void NavMeshAgent::WriteTransform(float dt) {
  const dtCrowdAgent* ag = crowdAgent();
  Transform& t = transform();
  const glm::vec3 position(ag->npos[0], ag->npos[1] + baseOffset_, ag->npos[2]);
  // Every write walks the object's whole hierarchy (a dressed person is dozens of parts): write
  // only what changed, and both in one go.
  const bool move = updatePosition_ && glm::distance(position, t.position()) > kMovedEpsilon;
  bool turn = false;
  glm::quat rotation = t.rotation();
  if (updateRotation_) {
    const glm::vec2 flat(ag->vel[0], ag->vel[2]);
    if (glm::length(flat) > kTurnMinSpeed) {
      // +Z is forward: a heading of h degrees about +Y looks along (sin h, 0, cos h).
      const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
      const glm::vec3 f = t.forward();
      const float current = glm::degrees(std::atan2(f.x, f.z));
      const float maxTurn = angularSpeed_ * dt;
      const float step = std::clamp(WrapDegrees(wanted - current), -maxTurn, maxTurn);
      turn = std::abs(step) > 1e-3f;
      if (turn) rotation = glm::angleAxis(glm::radians(current + step), glm::vec3(0, 1, 0));
    }
  }
  if (move && turn) {
    t.SetPositionAndRotation(position, rotation);
  } else if (move) {
    t.SetPosition(position);
  } else if (turn) {
    t.SetRotation(rotation);
  }
  lastWritten_ = t.position();
  lastVersion_ = t.version();
}

}  // namespace engine
