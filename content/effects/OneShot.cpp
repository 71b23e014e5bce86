/*
 * Fires a particle burst once and removes the effect's root when nothing below it is left to play.
 * A burst without delay fires in Awake, others count down in Update. The root checks both playing
 * effects and pending bursts, because a delayed part may have nothing to show yet.
 */
#include "content/effects/OneShot.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"

namespace content {

namespace {

// Mixes where and when a burst fires into its seed, so two blasts never look alike while a
// replay of the same run still does.
uint32_t MixSeed(uint32_t seed, const glm::vec3& at, uint64_t frame) {
  uint32_t h = seed * 0x9E3779B1u;
  auto mix = [&h](uint32_t v) { h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2); };
  // Rounds to hundredths, so 1.234 mixes in as 123; going through a signed integer keeps negative
  // coordinates well defined.
  for (int i = 0; i < 3; ++i) mix(static_cast<uint32_t>(static_cast<int32_t>(std::lround(at[i] * 100.0f))));
  mix(static_cast<uint32_t>(frame));
  return h == 0 ? 1 : h;
}

}  // namespace

void Burst::Awake() {
  if (delay_ <= 0) Fire();
}

void Burst::Update() {
  if (fired_) return;
  delay_ -= engine::Time::deltaTime();
  if (delay_ <= 0) Fire();
}

void Burst::Fire() {
  // Set before the effect is looked up, so a burst without one does not stay pending and hold up
  // the root.
  fired_ = true;
  auto* fx = gameObject().GetComponent<engine::ParticleEffect>();
  if (!fx) return;
  engine::ParticleSettings s = fx->settings();
  s.seed = MixSeed(s.seed, transform().position(), engine::Time::frameCount());
  fx->SetSettings(s);
  fx->Emit(count_);
}

bool EffectLifetime::AnyPartPlaying() const {
  for (const engine::ParticleEffect* fx : gameObject().GetComponentsInChildren<engine::ParticleEffect>()) {
    if (fx->isPlaying()) return true;
  }
  for (const Burst* b : gameObject().GetComponentsInChildren<Burst>()) {
    if (b->pending()) return true;
  }
  return false;
}

void EffectLifetime::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= maxSeconds_ || !AnyPartPlaying()) engine::Destroy(&gameObject());
}

}  // namespace content
