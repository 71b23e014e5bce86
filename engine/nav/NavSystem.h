#pragma once
// The navigation subsystem: holds the scene's mesh, rebuilds it from the geometry provider when a
// scene has loaded, and moves every NavMeshAgent through one DetourCrowd.
//
// The crowd steps in OnAnimate, once per frame with the frame's scaled time: destinations set in
// Update (and in FixedUpdate) act in the same frame, agents move smoothly at any frame rate with no
// fixed-step judder on the transforms, LateUpdate cameras see the final positions, and game speed 0
// freezes agents. The priority puts it after physics (0) and before the world render (100), so the
// geometry collected at OnSceneLoaded already holds the scene's static colliders.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

struct dtCrowdAgentParams;

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;

class NavSystem : public EngineSystem {
 public:
  static constexpr int kPriority = 10;

  NavSystem();
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  // The engine's navigation system, added on first use.
  static NavSystem* Install(Engine& engine);
  // The running engine's system, or null.
  static NavSystem* Current();

  int Priority() const override { return kPriority; }
  void OnAnimate() override;
  void OnSceneUnloading() override;
  void OnSceneLoaded() override;

  // --- The mesh ---
  void SetGeometryProvider(NavGeometryProvider provider) { provider_ = std::move(provider); }
  void SetBuildSettings(const NavBuildSettings& settings) { settings_ = settings; }
  const NavBuildSettings& buildSettings() const { return settings_; }
  // The next scene's mesh is kept in the data folder under `key` (letters, digits, '-' and '_'):
  // loaded from there when it was built before, otherwise built and stored. For generated worlds
  // whose geometry follows from the key alone. Applies to one load only.
  void CacheNextMesh(std::string key);
  // Builds and installs a mesh now; false (and no mesh) when nothing walkable came out.
  bool Build(const NavGeometry& geometry);
  // Installs a mesh built elsewhere; agents are placed on it at once.
  void SetNavMesh(std::unique_ptr<NavMeshData> mesh);
  void ClearNavMesh();
  NavMeshData* navMesh() const { return mesh_.get(); }

  // One crowd update of dt seconds (OnAnimate passes the frame's scaled time).
  void Step(float dt);

  int agentCount() const { return static_cast<int>(agents_.size()); }

  // The crowd's filter slot for an area mask and costs; agents sharing a filter share a slot. Past
  // the crowd's slot count every further filter falls back to slot 0 (all areas), with a warning.
  int FilterSlot(const NavQueryFilter& filter);

  // --- Used by NavMeshAgent and NavMeshObstacle ---
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  void Register(NavMeshObstacle* obstacle);
  void Unregister(NavMeshObstacle* obstacle);
  dtCrowd* crowd() const { return crowd_.get(); }
  // A crowd slot at `position`; -1 when there is no crowd.
  int AddCrowdAgent(const float* position, const dtCrowdAgentParams& params);
  void RemoveCrowdAgent(int index);

 private:
  void CreateCrowd(int capacity);
  void DropCrowd();

  NavGeometryProvider provider_;
  std::string cacheKey_;
  NavBuildSettings settings_;
  std::unique_ptr<NavMeshData> mesh_;
  detail::CrowdHandle crowd_;
  int capacity_ = 0;
  int usedSlots_ = 0;
  bool recreating_ = false;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  // Slot i of the crowd's filters; slot 0 is the default and always present.
  std::vector<NavQueryFilter> filters_{NavQueryFilter{}};
  bool warnedFilters_ = false;
};

}  // namespace engine
