#pragma once
// Removes its object `TimeToDestroy` seconds after the first frame. Starting also sets game speed
// back to 1, so a paused scene holding one runs again.

#include "engine/core/Component.h"

namespace game {

class DestroyAfterSomeTime : public engine::Behaviour {
 public:
  float TimeToDestroy = 0;

  void Awake() override;
  void Start() override;
  void DestroyThis();
};

}  // namespace game
