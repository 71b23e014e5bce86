/*
 * Each update first sweeps out the entries of objects that are gone, then, when the timer has run
 * out, runs a round that picks road nodes in a ring around the player and creates cars and people
 * for one budget after another. An object comes from a factory or a loaded template, is fitted
 * with the components traffic needs, and is then adopted: stored with the budget it was charged
 * to, so that the sweep later credits that same budget. Sweeping before the round lets places
 * freed in a frame be filled in that frame.
 */
#include "kit/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "kit/character/AICharacter.h"
#include "kit/traffic/RoadFollower.h"
#include "kit/traffic/RoadUser.h"
#include "kit/traffic/TrafficBody.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace kit {

namespace {

// Height is ignored, so a car on a bridge right above the player counts as near.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

template <typename T>
const T& Pick(const std::vector<T>& items) {
  // The list must not be empty, and the result refers into it, so the list has to outlive its use.
  return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

}  // namespace

engine::GameObject* TrafficSpawner::Instantiate(const std::string& path, const glm::vec3& p,
                                                const glm::quat& r) {
  engine::Template t = engine::Resources::Load(path);
  return t ? engine::Instantiate(t, p, r) : nullptr;
}

void TrafficSpawner::AddBudget(std::shared_ptr<TrafficBudget> budget) {
  if (budget) budgets_.push_back(std::move(budget));
}

void TrafficSpawner::Update() {
  Sweep();
  timer_ -= engine::Time::deltaTime();
  if (timer_ > 0) return;
  // Setting the full interval instead of adding it means a long frame costs one round, not several
  // to catch up.
  timer_ = spawnInterval;
  SpawnRound();
}

void TrafficSpawner::Sweep() {
  engine::Transform* p = player_.get();
  size_t kept = 0;
  for (size_t i = 0; i < spawned_.size(); ++i) {
    Spawned& s = spawned_[i];
    engine::GameObject* go = s.object.get();
    if (go && !go->isBeingDestroyed() && despawnDistance > 0 && p &&
        FlatDistance(go->transform().position(), p->position()) > despawnDistance) {
      engine::Destroy(go);
    }
    // Asked again after the distance test, so that an object just passed to Destroy can be dropped
    // and counted in the same pass.
    if (!go || go->isBeingDestroyed()) {
      if (s.human) {
        --liveHumans_;
        if (s.budget->currentHumans() > 0) s.budget->CountHumans(-1);
      } else {
        --liveVehicles_;
        if (s.budget->currentVehicles() > 0) s.budget->CountVehicles(-1);
      }
      continue;
    }
    // Survivors close the gaps in order: with the second of three entries gone, the third moves to
    // index 1 and kept ends at 2.
    if (kept != i) spawned_[kept] = std::move(s);
    ++kept;
  }
  spawned_.resize(kept);
}

void TrafficSpawner::SpawnRound() {
  engine::Transform* p = player_.get();
  if (!p || !graph_ || graph_->nodeCount() == 0) return;
  const std::vector<int> band = graph_->NodesWithin(p->position(), minSpawnDistance, maxSpawnDistance);
  if (band.empty()) return;
  for (const auto& budget : budgets_) {
    for (int n = 0; n < spawnsPerRound; ++n) {
      // Adopt raises the count at once, so with a cap of 5 and 4 live the second pass stops. A
      // failed try ends this kind for the budget until the next round instead of trying another
      // spot.
      if (budget->currentVehicles() >= budget->maxVehicles() || !SpawnVehicle(budget, band)) break;
    }
    for (int n = 0; n < spawnsPerRound; ++n) {
      if (budget->currentHumans() >= budget->maxHumans() || !SpawnHuman(budget, band)) break;
    }
  }
}

bool TrafficSpawner::SpotTaken(const glm::vec3& point) const {
  for (const Spawned& s : spawned_) {
    engine::GameObject* go = s.object.get();
    if (!s.human && go && glm::distance(go->transform().position(), point) < minCarSeparation) return true;
  }
  // Parked cars, the player's car, people on the crossing: anything solid over the road surface.
  const float radius = 1.5f;
  // The centre sits 1.6 m up, so the sphere ends 0.1 m above the point and a level road does not
  // count as an obstacle.
  return !engine::Physics::OverlapSphere(point + glm::vec3(0, radius + 0.1f, 0), radius,
                                         engine::LayerMask::kDefaultRaycastLayers,
                                         engine::QueryTriggerInteraction::Ignore)
              .empty();
}

bool TrafficSpawner::SpawnVehicle(const std::shared_ptr<TrafficBudget>& budget,
                                  const std::vector<int>& band) {
  const std::vector<std::string> templates = budget->vehicleTemplates();
  if (templates.empty()) return false;
  const int from = Pick(band);
  const auto links = graph_->neighbours(from);
  if (links.empty()) return false;
  const int to = links[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(links.size())))];
  const glm::vec3 a = graph_->position(from), b = graph_->position(to);
  const glm::vec3 flat(b.x - a.x, 0, b.z - a.z);
  if (glm::length(flat) < 1e-3f) return false;  // a road straight up has no lane to put a car in
  const glm::vec3 dir = glm::normalize(flat);
  // Where a follower starts: in the lane just past the junction, clear of cars turning in it.
  const float turnIn = std::min(junctionRadius, 0.4f * glm::distance(a, b));
  // With a junction radius of 7 the start is 7 m along a 100 m link but 4 m along a 10 m one,
  // which keeps it short of the middle. Up crossed with the heading gives the side: +X for a car
  // heading +Z.
  const glm::vec3 at =
      a + glm::normalize(b - a) * turnIn + glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir)) * laneOffset;
  if (SpotTaken(at)) return false;
  const glm::quat facing = glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0));
  const std::string& path = Pick(templates);
  engine::GameObject* go =
      vehicleFactory_ ? vehicleFactory_(path, at, facing) : Instantiate(path, at, facing);
  if (!go) {
    engine::Log::Warning("TrafficSpawner: vehicle template {} gave nothing", path);
    return false;
  }
  VehicleRecord* record = go->GetComponent<VehicleRecord>();
  // The record has to be there before a TrafficBody is added, which looks it up once, in Awake.
  if (!record) record = go->AddComponent<VehicleRecord>();
  record->status = VehicleStatus::AI;
  record->spawned = true;
  // A car on wheels rides its lane kinematic and wakes to a dynamic body when taken or hit.
  if (go->GetComponent<WheeledVehicle>() && !go->GetComponent<TrafficBody>()) go->AddComponent<TrafficBody>();
  if (addRoadFollowers) {
    RoadFollower* follower = go->GetComponent<RoadFollower>();
    if (!follower) follower = go->AddComponent<RoadFollower>();
    follower->speed = carSpeed;
    follower->laneOffset = laneOffset;
    follower->junctionRadius = junctionRadius;
    follower->SetRoute(graph_, from, to);
  }
  Adopt(*go, budget, false);
  return true;
}

bool TrafficSpawner::SpawnHuman(const std::shared_ptr<TrafficBudget>& budget, const std::vector<int>& band) {
  const std::vector<std::string> templates = budget->humanTemplates();
  if (templates.empty()) return false;
  const int node = Pick(band);
  glm::vec3 at = graph_->position(node);
  const auto links = graph_->neighbours(node);
  if (!links.empty()) {
    // Beside the road, a little way along it, on whichever side comes up.
    const int other = links[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(links.size())))];
    const glm::vec3 d = graph_->position(other) - at;
    const glm::vec3 flat(d.x, 0, d.z);
    // For a link straight up, +Z stands in, since normalizing a zero vector would give no usable
    // direction.
    const glm::vec3 dir = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec3(0, 0, 1);
    const float side = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
    const float along = engine::Random::Range(0.0f, std::min(sidewalkOffset, 0.5f * glm::length(d)));
    at += dir * along + glm::cross(glm::vec3(0, 1, 0), dir) * (side * sidewalkOffset);
  }
  if (engine::NavMesh::Exists()) {
    engine::NavMeshHit hit;
    // With a mesh but no allowed area within 3 m the try fails; with no mesh at all the computed
    // point is used as it is.
    if (!engine::NavMesh::SamplePosition(at, 3.0f, hit, humanAreas)) return false;
    at = hit.position;
  }
  const glm::quat facing =
      glm::angleAxis(engine::Random::Range(0.0f, glm::two_pi<float>()), glm::vec3(0, 1, 0));
  const std::string& path = Pick(templates);
  engine::GameObject* go = humanFactory_ ? humanFactory_(path, at, facing) : Instantiate(path, at, facing);
  if (!go) {
    engine::Log::Warning("TrafficSpawner: character template {} gave nothing", path);
    return false;
  }
  for (const std::string& name : policeNames) {
    if (go->name().find(name) != std::string::npos) {
      // One match is enough: without the break a name holding two of the entries would count
      // twice.
      ++policeCreated_;
      break;
    }
  }
  lastCharacter_ = go;
  // Traffic brakes for people; a template may bring its own shape.
  if (!go->GetComponent<RoadUser>()) go->AddComponent<RoadUser>();
  if (AICharacter* ai = go->GetComponent<AICharacter>()) ai->SetTarget(player_.get());
  Adopt(*go, budget, true);
  return true;
}

void TrafficSpawner::Adopt(engine::GameObject& go, const std::shared_ptr<TrafficBudget>& budget, bool human) {
  spawned_.push_back({&go, budget, human});
  if (human) {
    ++liveHumans_;
    budget->CountHumans(1);
  } else {
    ++liveVehicles_;
    budget->CountVehicles(1);
  }
  // The hook runs last, when the object's components and the counts are complete.
  if (hook_) hook_(go);
}

}  // namespace kit
