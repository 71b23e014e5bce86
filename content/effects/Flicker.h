#pragma once
// Living light for fire: flames that pulse in size and brightness, and lights that flare and die.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/ParticleEffect.h"

namespace content {

// Pulses the size and brightness of the ParticleEffect and Light on its object. The pulse is a sum
// of a few sines at unrelated rates, offset by `phase`, so two fires side by side never beat in
// step and a replay looks the same.
class Flicker : public engine::Behaviour {
 public:
  explicit Flicker(float amount, float phase = 0) : amount_(amount), phase_(phase) {}
  void Awake() override;
  void Update() override;
  // -1 .. 1 at game time t.
  static float Pulse(float t);

 private:
  float amount_;
  float phase_;
  engine::ParticleRange baseSize_;
  float baseAlpha_ = 0;
  float baseIntensity_ = 0;
};

// Fades the Light on its object from its built intensity to nothing over `seconds`.
class FadingLight : public engine::Behaviour {
 public:
  explicit FadingLight(float seconds) : seconds_(seconds) {}
  void Awake() override;
  void Update() override;

 private:
  float seconds_;
  float age_ = 0;
  float baseIntensity_ = 0;
};

}  // namespace content
