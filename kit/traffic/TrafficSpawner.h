#pragma once
// Keeps traffic alive around the player: AI cars on the road graph and people beside the roads,
// created in a band between minSpawnDistance and maxSpawnDistance around the player, as many as
// each budget allows. Every creation is handed to the spawn hook (the game puts its despawner
// there); whatever destroys a spawned object, the spawner notices within a frame and counts it
// gone, in its own counts and in the budget it came from. With despawnDistance above zero it also
// removes what has fallen that far behind itself.
//
// Police characters are told apart by name: each creation whose name contains one of
// `policeNames` adds one to the police-created counter, which the owner may read, lower or reset.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshTypes.h"
#include "kit/traffic/RoadGraph.h"
#include "kit/traffic/TrafficBudget.h"

namespace kit {

class TrafficSpawner : public engine::Behaviour {
 public:
  // Builds an object from a template path at a pose; null when it could not.
  using Factory = std::function<engine::GameObject*(const std::string& path, const glm::vec3& position,
                                                    const glm::quat& rotation)>;
  using SpawnHook = std::function<void(engine::GameObject&)>;

  float minSpawnDistance = 40.0f;
  float maxSpawnDistance = 90.0f;
  float despawnDistance = 130.0f;  // 0: leave despawning to the hook's despawner
  float spawnInterval = 0.25f;     // seconds between rounds of creation
  int spawnsPerRound = 2;          // of each kind, per budget
  float carSpeed = 8.0f;
  float laneOffset = 2.0f;
  float junctionRadius = 7.0f;  // handed to road followers: their turns start this far out
  float sidewalkOffset = 6.0f;  // people appear this far beside a road, near a node
  // Navigation areas people may appear on (a mesh without areas offers only plain ground).
  int humanAreas = engine::kNavPedestrianAreas | engine::NavAreaBit(engine::kNavWalkableArea);
  float minCarSeparation = 10.0f;  // no car appears this close to another spawned one
  // Traffic cars get a RoadFollower unless they bring their own driver.
  bool addRoadFollowers = true;
  std::vector<std::string> policeNames{"AI_MelePolice", "AIPoliceManBlue"};

  void SetPlayer(engine::Transform* player) { player_ = player; }
  engine::Transform* player() const { return player_.get(); }
  void SetRoadGraph(std::shared_ptr<const RoadGraph> graph) { graph_ = std::move(graph); }
  const std::shared_ptr<const RoadGraph>& roadGraph() const { return graph_; }
  void AddBudget(std::shared_ptr<TrafficBudget> budget);
  // Defaults: instantiate the template at the path.
  void SetVehicleFactory(Factory factory) { vehicleFactory_ = std::move(factory); }
  void SetHumanFactory(Factory factory) { humanFactory_ = std::move(factory); }
  void SetSpawnHook(SpawnHook hook) { hook_ = std::move(hook); }

  // Spawned and still alive.
  int liveVehicles() const { return liveVehicles_; }
  int liveHumans() const { return liveHumans_; }
  int policeCreated() const { return policeCreated_; }
  void SetPoliceCreated(int count) { policeCreated_ = count < 0 ? 0 : count; }
  engine::GameObject* lastCreatedCharacter() const { return lastCharacter_.get(); }

  // One round of creation now (Update runs one every spawnInterval).
  void SpawnRound();
  // Forgets destroyed objects and removes far ones (Update does this every frame).
  void Sweep();

  void Update() override;

 private:
  struct Spawned {
    engine::Ref<engine::GameObject> object;
    std::shared_ptr<TrafficBudget> budget;
    bool human = false;
  };

  bool SpawnVehicle(const std::shared_ptr<TrafficBudget>& budget, const std::vector<int>& band);
  bool SpawnHuman(const std::shared_ptr<TrafficBudget>& budget, const std::vector<int>& band);
  void Adopt(engine::GameObject& go, const std::shared_ptr<TrafficBudget>& budget, bool human);
  // Another spawned car is near, or something solid stands on the spot.
  bool SpotTaken(const glm::vec3& point) const;
  static engine::GameObject* Instantiate(const std::string& path, const glm::vec3& p, const glm::quat& r);

  engine::Ref<engine::Transform> player_;
  std::shared_ptr<const RoadGraph> graph_;
  std::vector<std::shared_ptr<TrafficBudget>> budgets_;
  Factory vehicleFactory_;
  Factory humanFactory_;
  SpawnHook hook_;
  std::vector<Spawned> spawned_;
  int liveVehicles_ = 0;
  int liveHumans_ = 0;
  int policeCreated_ = 0;
  engine::Ref<engine::GameObject> lastCharacter_;
  float timer_ = 0;
};

}  // namespace kit
