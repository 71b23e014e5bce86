// The jetpack's exhaust: a hot narrow core inside a flickering flame, with a faint haze.

#include "content/effects/EffectControl.h"
#include "content/effects/EffectParts.h"
#include "content/effects/Effects.h"
#include "content/effects/Flicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

using engine::BlendMode;
using engine::ParticleSettings;

engine::GameObject* MakeJetpackFlame(engine::Transform* parent) {
  constexpr glm::vec3 kDown{0, -1, 0};
  engine::GameObject* root = effects::MakeRoot("JetpackFlame", parent);
  engine::Transform* t = &root->transform();

  ParticleSettings core;
  core.emissionRate = 60;
  core.lifetime = 0.12f;
  core.startSpeed = 5;
  core.spreadAngle = 5;
  core.shapeRadius = 0.03f;
  core.startSize = 0.3f;
  core.endSize = 0.06f;
  core.startColor = {0.85f, 0.9f, 1.0f, 0.9f};
  core.endColor = {1.0f, 0.8f, 0.4f, 0.0f};
  core.maxParticles = 60;
  core.blend = BlendMode::Additive;

  ParticleSettings flame = core;
  flame.emissionRate = 50;
  flame.lifetime = 0.3f;
  flame.startSpeed = 6;
  flame.spreadAngle = 10;
  flame.shapeRadius = 0.06f;
  flame.startSize = 0.45f;
  flame.endSize = 0.1f;
  flame.startColor = {1.0f, 0.6f, 0.15f, 0.9f};
  flame.endColor = {1.0f, 0.2f, 0.05f, 0.0f};
  // Blended under the added core: the flame stays orange against a bright street.
  flame.blend = BlendMode::Alpha;
  engine::ParticleEffect* outer = effects::AddPart("Flame", t, flame, kDown);
  effects::AddPointLight(outer->gameObject(), {1.0f, 0.6f, 0.3f, 1.0f}, 1.5f, 4);
  outer->gameObject().AddComponent<Flicker>(0.2f);
  // After the flame, so the white-hot core is drawn over it.
  effects::AddPart("Core", t, core, kDown);

  ParticleSettings haze;
  haze.emissionRate = 10;
  haze.lifetime = 0.8f;
  haze.startSpeed = 3;
  haze.spreadAngle = 20;
  haze.shapeRadius = 0.05f;
  haze.startSize = 0.3f;
  haze.endSize = 1.2f;
  haze.startColor = {0.7f, 0.7f, 0.7f, 0.15f};
  haze.endColor = {0.8f, 0.8f, 0.8f, 0.0f};
  haze.drag = 2;
  haze.maxParticles = 20;
  haze.blend = BlendMode::Alpha;
  effects::AddPart("Haze", t, haze, kDown);

  root->AddComponent<EffectControl>();
  return root;
}

}  // namespace content
