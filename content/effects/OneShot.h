#pragma once
// What a one-shot effect needs: a burst of particles at birth and a root that goes away on its
// own, so a gun fired all day leaves nothing behind.

#include "engine/core/Component.h"

namespace content {

// Emits `count` particles from the ParticleEffect on the same object as soon as it wakes, at the
// pose it was built or instantiated with.
class Burst : public engine::Behaviour {
 public:
  explicit Burst(int count) : count_(count) {}
  void Awake() override;
  int count() const { return count_; }

 private:
  int count_;
};

// Destroys its object once no particle effect below it is playing any more, or at `maxSeconds`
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
