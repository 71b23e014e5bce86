/*
 * Walks CheckpointsList in order, keeping one gate active and listening to that gate alone. Start
 * hides the chain and opens the first entry; a signal from the current gate then raises
 * CheckpointId and either hands over to the next gate or closes the chain.
 */
#include "game/level/CheckpointController.h"

#include "engine/core/GameObject.h"
#include "game/level/Checkpoint.h"
#include "game/level/LookAtTarget.h"

namespace game {

void CheckpointController::Start() {
  for (const auto& c : CheckpointsList) {
    if (c) c->gameObject().SetActive(false);
  }
  CheckpointId = 0;
  if (!CheckpointsList.empty()) SetCurrentCheckpoint(CheckpointsList.front().get());
}

void CheckpointController::StopListening() {
  if (CurrentCheckpoint) CurrentCheckpoint->CheckpointActivated.RemoveListener(listening_);
  listening_ = {};
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint* checkpoint) {
  if (CurrentCheckpoint) {
    CurrentCheckpoint->gameObject().SetActive(false);
    // Must come before CurrentCheckpoint changes, because StopListening removes the handle from
    // the gate named there.
    StopListening();
  }
  CurrentCheckpoint = checkpoint;
  if (!checkpoint) return;
  engine::Ref<CheckpointController> self(this);
  listening_ = checkpoint->CheckpointActivated.AddListener([self] {
    if (self) self->CheckpointActivated();
  });
  if (Arrow) Arrow->target = &checkpoint->transform();
  checkpoint->gameObject().SetActive(true);
}

void CheckpointController::CheckpointActivated() {
  CheckpointId += 1;
  // With three gates the ids run 0, 1, 2; passing the third makes the id 3 and ends the chain.
  if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
    SetCurrentCheckpoint(CheckpointsList[static_cast<size_t>(CheckpointId)].get());
    return;
  }
  if (CurrentCheckpoint) CurrentCheckpoint->gameObject().SetActive(false);
  StopListening();
  if (Arrow) Arrow->gameObject().SetActive(false);
}

}  // namespace game
