#pragma once
// Leads the car through an ordered chain of checkpoints: one gate shown at a time, the arrow on
// it; the last one passed hides the chain and the arrow.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace game {

class Checkpoint;
class LookAtTarget;

class CheckpointController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Checkpoint>> CheckpointsList;
  engine::Ref<LookAtTarget> Arrow;
  engine::Ref<Checkpoint> CurrentCheckpoint;
  int CheckpointId = 0;

  void SetCurrentCheckpoint(Checkpoint* checkpoint);
  void CheckpointActivated();

  void Start() override;

 private:
  void StopListening();

  engine::ListenerHandle listening_;
};

}  // namespace game
