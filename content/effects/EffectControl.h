#pragma once
// The switch on a continuous effect's root: on, off, and how strongly it emits. Every particle
// part below the root follows; live particles always finish their lives after a stop.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEffect;
}

namespace content {

class EffectControl : public engine::Behaviour {
 public:
  void Awake() override;

  void SetEmitting(bool on);
  // Any part emitting (parts wake after the root, so this is asked of them, not remembered).
  bool isEmitting() const;
  // Scales every part's emission rate against the rate it was built with (0 = none, 1 = as built).
  void SetStrength(float k);
  float strength() const { return strength_; }
  // Sum of the parts' live particles.
  int particleCount() const;

 private:
  struct Part {
    engine::Ref<engine::ParticleEffect> fx;
    float baseRate = 0;
  };
  void FindParts();

  std::vector<Part> parts_;
  bool found_ = false;
  float strength_ = 1;
};

// Tyre dust follows the wheel's slip: nothing while the tyre grips, a thickening trail as it
// slides.
class TyreDust : public EffectControl {
 public:
  // Below this slip the tyre grips and throws no dust.
  static constexpr float kGripSlip = 0.1f;
  // 0 gripping .. 1 sliding fully (larger values count as 1).
  void SetSlip(float slip);
  float slip() const { return slip_; }

 private:
  float slip_ = 0;
};

}  // namespace content
