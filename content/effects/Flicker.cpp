/*
 * Drives the particle effect and light on one object, either pulsing without end or dying away
 * once. Awake records the values they were built with, and each Update scales from those records,
 * so changes never compound. The effect and light must therefore be set up before the component
 * wakes.
 */
#include "content/effects/Flicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"

namespace content {

float Flicker::Pulse(float t) {
  // The weights add up to 1, which keeps the sum within -1 .. 1.
  return 0.5f * std::sin(t * 11.0f) + 0.3f * std::sin(t * 17.3f + 1.3f) + 0.2f * std::sin(t * 29.1f + 2.1f);
}

void Flicker::Awake() {
  if (auto* fx = gameObject().GetComponent<engine::ParticleEffect>()) {
    baseSize_ = fx->settings().startSize;
    baseAlpha_ = fx->settings().startColor.a;
  }
  if (auto* light = gameObject().GetComponent<engine::Light>()) baseIntensity_ = light->intensity();
}

void Flicker::Update() {
  const float n = Pulse(engine::Time::time() + phase_) * amount_;
  if (auto* fx = gameObject().GetComponent<engine::ParticleEffect>()) {
    engine::ParticleSettings s = fx->settings();
    s.startSize = baseSize_.Scaled(1 + n);
    s.startColor.a = std::clamp(baseAlpha_ * (1 + n), 0.0f, 1.0f);
    fx->SetSettings(s);
  }
  if (auto* light = gameObject().GetComponent<engine::Light>())
    light->SetIntensity(baseIntensity_ * (1 + 1.5f * n));
}

void FadingLight::Awake() {
  if (auto* light = gameObject().GetComponent<engine::Light>()) baseIntensity_ = light->intensity();
}

void FadingLight::Update() {
  age_ += engine::Time::deltaTime();
  auto* light = gameObject().GetComponent<engine::Light>();
  if (!light) return;
  // The floor on seconds_ avoids dividing by zero. With 0.5 seconds, age 0.25 leaves 0.5, so a
  // quarter of the intensity.
  const float left = std::max(0.0f, 1.0f - age_ / std::max(seconds_, 1e-3f));
  // Quadratic: a flash is bright for an instant and then mostly afterglow.
  light->SetIntensity(baseIntensity_ * left * left);
  if (left <= 0) light->SetEnabled(false);
}

}  // namespace content
