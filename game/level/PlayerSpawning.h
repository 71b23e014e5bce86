#pragma once
// Puts the player at one of several spawn locations, picked at random, on the first frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PlayerSpawning : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> spawnLocations;
  engine::Ref<engine::GameObject> Player;

  void SpawnPlayer();

  void Start() override { SpawnPlayer(); }
};

}  // namespace game
