#pragma once
// A gate of a checkpoint chain: anything entering its trigger reports it to whoever listens.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace game {

class Checkpoint : public engine::Behaviour {
 public:
  engine::Signal<> CheckpointActivated{"CheckpointActivated"};

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
