/*
 * Moves Player to a random entry of spawnLocations, holding its Rigidbody, if it has one,
 * kinematic during the move.
 */
#include "game/level/PlayerSpawning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void PlayerSpawning::SpawnPlayer() {
  if (spawnLocations.empty() || !Player) {
    engine::Log::Error("PlayerSpawning: needs a player and at least one spawn location");
    return;
  }
  // The upper bound has to be exclusive: with 4 locations i runs from 0 to 3.
  const int i = engine::Random::Range(0, static_cast<int>(spawnLocations.size()));
  const engine::GameObject* at = spawnLocations[static_cast<size_t>(i)].get();
  if (!at) return;
  auto* body = Player->GetComponent<engine::Rigidbody>();
  if (body) body->SetKinematic(true);
  // The locations' own local pose, as the scene lays them out.
  Player->transform().SetPositionAndRotation(at->transform().localPosition(),
                                             at->transform().localRotation());
  // Leaves the body non-kinematic, whatever it was before.
  if (body) body->SetKinematic(false);
}

}  // namespace game
