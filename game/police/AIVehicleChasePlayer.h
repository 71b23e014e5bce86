#pragma once
// A police car after the player. While the player stands on the navigation mesh the car's agent
// (road areas) holds the destination and the car's own road driver drives its body there in the
// lanes of the police spawner's road graph; a player off the mesh (on a roof, in a field) is come
// at in a straight line. Within stoppingDistance of a player on the mesh the car pulls up for
// good: the driver vanishes, the two seated officers get out as free characters, and the car is
// held still, then let go to roll as a plain body. A car its driver reports stranded (on its roof,
// wedged for good) is marked so on its despawner, which takes it away once nobody sees it.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class AIVehicleChasePlayer : public engine::Behaviour {
 public:
  // Set when created; the last car made holds it.
  static AIVehicleChasePlayer* Instance();

  engine::Ref<engine::GameObject> Driver;
  engine::Ref<engine::Transform> player;
  float stoppingDistance = 9.0f;
  engine::Ref<engine::GameObject> Police1, Police2;
  engine::Ref<engine::NavMeshAgent> agent;

  // Whether a mesh point lies within 1 m of the player; logs every time it is asked.
  bool IsPlayerOnNavMesh() const;
  // The car has pulled up and let its officers out.
  bool stopped() const { return stopped_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PullUp();
  engine::Coroutine StopSequence();

  bool stopped_ = false;
};

}  // namespace game
