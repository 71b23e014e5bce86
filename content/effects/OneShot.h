#pragma once
// What a one-shot effect needs: a burst of particles at birth and a root that goes away on its
// own, so a gun fired all day leaves nothing behind.

#include "engine/core/Component.h"

namespace content {

// Emits `count` particles from the ParticleEffect on the same object once: as soon as it wakes
// (at the pose it was built or instantiated with), or `delay` seconds of game time later.
class Burst : public engine::Behaviour {
 public:
  explicit Burst(int count, float delay = 0) : count_(count), delay_(delay) {}
  void Awake() override;
  void Update() override;
  int count() const { return count_; }
  // Not yet fired.
  bool pending() const { return !fired_; }

 private:
  void Fire();

  int count_;
  float delay_;
  bool fired_ = false;
};

// Destroys its object once no particle effect below it is playing or waiting to burst, or at `maxSeconds`
// of game time whatever happens (a part left looping by mistake must not live for ever).
class EffectLifetime : public engine::Behaviour {
 public:
  explicit EffectLifetime(float maxSeconds) : maxSeconds_(maxSeconds) {}
  void Update() override;
  float maxSeconds() const { return maxSeconds_; }

 private:
  bool AnyPartPlaying() const;

  float maxSeconds_;
  float age_ = 0;
};

}  // namespace content
