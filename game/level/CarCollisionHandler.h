#pragma once
// On the player's level cars: what the car touching the level's objects does. The finish clears
// the level (by trigger or, while no clear is running, by solid contact), a checkpoint gate moves
// the reset point and scores 50, a coin scores 5, a resetter puts the car back.

#include "engine/core/Component.h"

namespace game {

class CarCollisionHandler : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

// Points of each pickup, for the level's own tally.
inline constexpr int kCheckpointPoints = 50;
inline constexpr int kCoinPoints = 5;

}  // namespace game
