#pragma once
// Dresses every shot of the shooter on the same object: a muzzle flash at the muzzle (or where
// the shot left), a tracer to where it stopped and sparks where it struck something.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace kit {
struct ShotResult;
}

namespace content {

class ShotEffects : public engine::Behaviour {
 public:
  int shotsDressed() const { return shots_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Dress(const kit::ShotResult& shot);

  engine::Subscription subscription_;
  int shots_ = 0;
};

}  // namespace content
