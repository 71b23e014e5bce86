/*
 * Drives all particle parts below an effect's root as one switch with one strength. The parts and
 * their original rates are gathered once, on Awake or on the first setter call, and parts
 * destroyed since are skipped. TyreDust turns wheel slip into calls on these setters.
 */
#include "content/effects/EffectControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"

namespace content {

void EffectControl::FindParts() {
  if (found_) return;
  // Gathering once keeps baseRate the built rate; reading it again after SetStrength would
  // compound the scaling. Parts added later are not picked up.
  found_ = true;
  for (engine::ParticleEffect* fx : gameObject().GetComponentsInChildren<engine::ParticleEffect>(true)) {
    parts_.push_back({fx, fx->settings().emissionRate});
  }
}

void EffectControl::Awake() { FindParts(); }

void EffectControl::SetEmitting(bool on) {
  FindParts();
  for (Part& p : parts_) {
    engine::ParticleEffect* fx = p.fx.get();
    if (!fx) continue;
    // Play restarts the emission clock; calling it while already on would drop the owed fraction.
    if (on && !fx->isEmitting()) fx->Play();
    if (!on) fx->Stop();
  }
}

void EffectControl::SetStrength(float k) {
  FindParts();
  strength_ = std::max(0.0f, k);
  for (Part& p : parts_) {
    engine::ParticleEffect* fx = p.fx.get();
    if (!fx) continue;
    engine::ParticleSettings s = fx->settings();
    s.emissionRate = p.baseRate * strength_;
    fx->SetSettings(s);
  }
}

bool EffectControl::isEmitting() const {
  // Does no gathering itself, so before Awake or a setter call it reports false.
  for (const Part& p : parts_) {
    if (const engine::ParticleEffect* fx = p.fx.get(); fx && fx->isEmitting()) return true;
  }
  return false;
}

int EffectControl::particleCount() const {
  int n = 0;
  for (const Part& p : parts_) {
    if (const engine::ParticleEffect* fx = p.fx.get()) n += fx->particleCount();
  }
  return n;
}

void TyreDust::SetSlip(float slip) {
  slip_ = std::clamp(slip, 0.0f, 1.0f);
  // Stretches the slip above the grip limit to 0..1: slip 0.55 gives k = 0.5 and strength 0.625.
  const float k = (slip_ - kGripSlip) / (1.0f - kGripSlip);
  if (k <= 0) {
    SetEmitting(false);
    return;
  }
  // A light slide already shows a little dust; a full skid buries the wheel.
  SetStrength(0.25f + 0.75f * k);
  SetEmitting(true);
}

}  // namespace content
