/*
 * Owns the navigation mesh and the crowd that runs on it, and keeps registered agents and
 * obstacles placed in that crowd. A scene load takes a mesh from the cache or builds one, and
 * SetNavMesh then creates a crowd and places every registered component in it. Slot indices hold
 * for one crowd only, so whatever replaces the crowd first makes the components forget theirs.
 * Each frame Step feeds obstacles and agents in, updates the crowd and lets the agents read the
 * result.
 */
#include "engine/nav/NavSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

namespace {
constexpr int kInitialCapacity = 64;
// Sizes the crowd's neighbour grid and agent placement search (see kNavQueryExtents); agents larger
// than this still work, they are only looked up in a coarser grid.
constexpr float kMaxAgentRadius = 2.0f;
}  // namespace

NavSystem::NavSystem() = default;

NavSystem::~NavSystem() {
  for (NavMeshAgent* a : agents_) {
    // No slot is released singly, since the crowd goes with this object. Clearing system_ matters
    // for components that outlive it: an obstacle's OnDisable then skips Unregister.
    a->Unplace(false);
    a->system_ = nullptr;
  }
  for (NavMeshObstacle* o : obstacles_) {
    o->Unplace(false);
    o->system_ = nullptr;
  }
}

NavSystem* NavSystem::Install(Engine& engine) {
  if (NavSystem* existing = engine.FindSystem<NavSystem>()) return existing;
  return engine.AddOwnedSystem(std::make_unique<NavSystem>());
}

NavSystem* NavSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<NavSystem>() : nullptr;
}

// A failed build also removes the mesh installed before it, so false always means there is no
// mesh.
bool NavSystem::Build(const NavGeometry& geometry) {
  const auto started = std::chrono::steady_clock::now();
  std::unique_ptr<NavMeshData> mesh = NavMeshData::Build(geometry, settings_);
  if (!mesh) {
    ClearNavMesh();
    return false;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Info("navigation mesh: {} tiles, {} polygons from {} triangles in {:.1f} ms", mesh->tileCount(),
            mesh->polygonCount(), geometry.triangleCount(), ms);
  SetNavMesh(std::move(mesh));
  return true;
}

void NavSystem::SetNavMesh(std::unique_ptr<NavMeshData> mesh) {
  // The crowd was initialised with the old mesh's dtNavMesh, so it has to go before that mesh is
  // freed.
  DropCrowd();
  mesh_ = std::move(mesh);
  if (mesh_) CreateCrowd(kInitialCapacity);
}

void NavSystem::ClearNavMesh() {
  DropCrowd();
  mesh_.reset();
}

void NavSystem::OnSceneUnloading() {
  // The mesh belongs to the scene that just went; agents that survive the load wait for the next.
  ClearNavMesh();
}

void NavSystem::CacheNextMesh(std::string key) {
  // The key becomes a file name in OnSceneLoaded; without dots or separators it cannot lead out of
  // the navcache folder.
  const bool plain =
      !key.empty() && key.size() <= 64 &&
      key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
          std::string::npos;
  if (!plain) {
    Log::Error("navigation cache: refused key \"{}\"", Log::Printable(key));
    return;
  }
  cacheKey_ = std::move(key);
}

void NavSystem::OnSceneLoaded() {
  // Taken before any early return, so the key is spent by this load even when no provider is set.
  const std::string key = std::exchange(cacheKey_, {});
  if (!provider_) return;
  const std::filesystem::path cached =
      key.empty() ? std::filesystem::path{} : DataFolder::Path() / "navcache" / (key + ".navmesh");
  if (!key.empty()) {
    if (std::unique_ptr<NavMeshData> mesh = NavMeshData::Load(cached)) {
      SetNavMesh(std::move(mesh));
      return;
    }
  }
  NavGeometry geometry;
  provider_(geometry);
  NavMeshModifierVolume::CollectScene(geometry);
  if (geometry.empty()) {
    ClearNavMesh();
    return;
  }
  // The result of Save is ignored: the mesh is already installed, and without a file a later load
  // builds again.
  if (Build(geometry) && !key.empty()) mesh_->Save(cached);
}

void NavSystem::CreateCrowd(int capacity) {
  DropCrowd();
  if (!mesh_) return;
  // One slot per agent and per obstacle circle, plus one spare. With 70 agents and 10 circles that
  // is 81, so 64 doubles to 128.
  size_t needed = agents_.size() + 1;
  for (const NavMeshObstacle* o : obstacles_) needed += o->ComputeFootprint().circles.size();
  while (static_cast<size_t>(capacity) < needed) capacity *= 2;
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, mesh_->detourMesh())) {
    Log::Error("navigation: could not create a crowd of {} agents", capacity);
    crowd_.reset();
    return;
  }
  // One avoidance setting for everyone: fine enough to weave through a pavement crowd, cheap
  // enough for a few dozen pedestrians and police.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  // A new crowd starts with default filters. Writing the known ones back to the same indices keeps
  // slot numbers from FilterSlot valid across crowds.
  for (size_t i = 0; i < filters_.size(); ++i)
    detail::ApplyFilter(filters_[i], *crowd_->getEditableFilter(static_cast<int>(i)));
  capacity_ = capacity;
  usedSlots_ = 0;
  // While set, a full crowd makes AddCrowdAgent return -1 instead of calling back into this
  // function in the middle of these loops.
  recreating_ = true;
  for (NavMeshAgent* a : agents_) a->Place();
  for (NavMeshObstacle* o : obstacles_) o->Place();
  recreating_ = false;
}

// Slots are never given back, so each distinct filter uses one up for the life of the system.
// Costs must match exactly to share a slot.
int NavSystem::FilterSlot(const NavQueryFilter& filter) {
  for (size_t i = 0; i < filters_.size(); ++i) {
    if (filters_[i] == filter) return static_cast<int>(i);
  }
  if (filters_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    if (!warnedFilters_)
      Log::Warning("navigation: more than {} agent filters; the rest use all areas",
                   DT_CROWD_MAX_QUERY_FILTER_TYPE);
    warnedFilters_ = true;
    return 0;
  }
  filters_.push_back(filter);
  const int slot = static_cast<int>(filters_.size() - 1);
  if (crowd_) detail::ApplyFilter(filter, *crowd_->getEditableFilter(slot));
  return slot;
}

// Components stay registered and only forget their slots, which lets the next CreateCrowd place
// them again.
void NavSystem::DropCrowd() {
  for (NavMeshAgent* a : agents_) a->Unplace(false);
  for (NavMeshObstacle* o : obstacles_) o->Unplace(false);
  crowd_.reset();
  capacity_ = 0;
  usedSlots_ = 0;
}

int NavSystem::AddCrowdAgent(const float* position, const dtCrowdAgentParams& params) {
  if (!crowd_) return -1;
  if (usedSlots_ >= capacity_) {
    if (recreating_) return -1;
    // A full crowd is rebuilt twice as large; that places every registered agent again,
    // the caller included.
    CreateCrowd(capacity_ * 2);
    // Still -1 after growing: the caller, if registered, already got its slots from the nested
    // Place, and taking another here would place it twice.
    return -1;
  }
  const int slot = crowd_->addAgent(position, &params);
  if (slot >= 0) ++usedSlots_;
  return slot;
}

// Expects a slot obtained from AddCrowdAgent and not yet removed, because the count drops without
// a check.
void NavSystem::RemoveCrowdAgent(int index) {
  if (!crowd_ || index < 0) return;
  crowd_->removeAgent(index);
  --usedSlots_;
}

void NavSystem::Register(NavMeshAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
  agents_.push_back(agent);
  agent->system_ = this;
  agent->Place();
}

void NavSystem::Unregister(NavMeshAgent* agent) {
  auto it = std::find(agents_.begin(), agents_.end(), agent);
  if (it == agents_.end()) return;
  // Must come before system_ is cleared, since an obstacle releases its slots through that
  // pointer.
  agent->Unplace(true);
  agent->system_ = nullptr;
  agents_.erase(it);
}

void NavSystem::Register(NavMeshObstacle* obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), obstacle) != obstacles_.end()) return;
  // Listed before Place, so that if placing it makes the crowd grow, CreateCrowd counts its
  // circles and places it too.
  obstacles_.push_back(obstacle);
  obstacle->system_ = this;
  obstacle->Place();
}

void NavSystem::Unregister(NavMeshObstacle* obstacle) {
  auto it = std::find(obstacles_.begin(), obstacles_.end(), obstacle);
  if (it == obstacles_.end()) return;
  obstacle->Unplace(true);
  obstacle->system_ = nullptr;
  obstacles_.erase(it);
}

void NavSystem::OnAnimate() { Step(Time::deltaTime()); }

void NavSystem::Step(float dt) {
  if (!crowd_ || dt <= 0) return;
  const float agentHeight = mesh_->settings().agentHeight;
  // Obstacles go first so that the update steers agents around this frame's positions and
  // velocities. Sync may replace the crowd when a footprint changes its circle count, which is why
  // crowd_ is read afresh below.
  for (NavMeshObstacle* o : obstacles_) o->Sync(dt, agentHeight);
  for (NavMeshAgent* a : agents_) a->BeforeCrowdUpdate();
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) a->AfterCrowdUpdate(dt);
}

}  // namespace engine
