// Continuous effects on cars: dust behind sliding tyres, smoke from a damaged engine, fire.

#include "content/effects/EffectControl.h"
#include "content/effects/EffectParts.h"
#include "content/effects/Effects.h"
#include "content/effects/Flicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

using engine::BlendMode;
using engine::ParticleSettings;

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
}  // namespace

engine::GameObject* MakeTyreDust(engine::Transform* parent) {
  engine::GameObject* root = effects::MakeRoot("TyreDust", parent);
  ParticleSettings dust;
  dust.emissionRate = 40;  // at a full skid; TyreDust scales it with slip
  dust.lifetime = 1.4f;
  dust.startSpeed = 1.2f;
  dust.spreadAngle = 50;
  dust.shapeRadius = 0.15f;
  dust.startSize = 0.4f;
  dust.endSize = 2.2f;
  dust.startColor = {0.72f, 0.68f, 0.6f, 0.45f};
  dust.endColor = {0.8f, 0.78f, 0.74f, 0.0f};
  dust.gravity = {0, 0.3f, 0};
  dust.drag = 1.2f;
  dust.maxParticles = 200;
  dust.blend = BlendMode::Alpha;
  dust.playOnAwake = false;
  // Thrown up and back, away from the way the car drives.
  effects::AddPart("Dust", &root->transform(), dust, {0, 1, -0.6f});
  root->AddComponent<TyreDust>();
  return root;
}

engine::GameObject* MakeCarSmoke(engine::Transform* parent) {
  engine::GameObject* root = effects::MakeRoot("CarSmoke", parent);
  ParticleSettings smoke;
  smoke.emissionRate = 10;
  smoke.lifetime = 2.6f;
  smoke.startSpeed = 1.2f;
  smoke.spreadAngle = 15;
  smoke.shapeRadius = 0.25f;
  smoke.startSize = 0.5f;
  smoke.endSize = 2.4f;
  smoke.startColor = {0.42f, 0.42f, 0.42f, 0.55f};
  smoke.endColor = {0.62f, 0.62f, 0.62f, 0.0f};
  smoke.gravity = {0, 0.8f, 0};
  smoke.drag = 0.4f;
  smoke.maxParticles = 120;
  smoke.blend = BlendMode::Alpha;
  effects::AddPart("Smoke", &root->transform(), smoke, kUp);

  // Darker, denser puffs right at the bonnet, where the smoke comes out.
  ParticleSettings core = smoke;
  core.emissionRate = 6;
  core.lifetime = 1.2f;
  core.startSize = 0.35f;
  core.endSize = 1.0f;
  core.startColor = {0.25f, 0.25f, 0.25f, 0.5f};
  core.endColor = {0.4f, 0.4f, 0.4f, 0.0f};
  effects::AddPart("Core", &root->transform(), core, kUp);
  root->AddComponent<EffectControl>();
  return root;
}

engine::GameObject* MakeCarFire(engine::Transform* parent) {
  engine::GameObject* root = effects::MakeRoot("CarFire", parent);
  engine::Transform* t = &root->transform();

  ParticleSettings flames;
  flames.emissionRate = 40;
  flames.lifetime = 0.7f;
  flames.startSpeed = 1.2f;
  flames.spreadAngle = 18;
  flames.shapeRadius = 0.35f;
  flames.startSize = 0.9f;
  flames.endSize = 0.2f;
  flames.startColor = {1.0f, 0.55f, 0.12f, 0.5f};
  flames.endColor = {0.9f, 0.12f, 0.0f, 0.0f};
  flames.gravity = {0, 2.2f, 0};
  flames.drag = 0.6f;
  flames.maxParticles = 120;
  flames.blend = BlendMode::Additive;
  engine::ParticleEffect* outer = effects::AddPart("Flames", t, flames, kUp);
  effects::AddPointLight(outer->gameObject(), {1.0f, 0.55f, 0.2f, 1.0f}, 2.5f, 7);
  outer->gameObject().AddComponent<Flicker>(0.25f);

  ParticleSettings core = flames;
  core.emissionRate = 25;
  core.lifetime = 0.4f;
  core.startSpeed = 0.8f;
  core.spreadAngle = 10;
  core.shapeRadius = 0.2f;
  core.startSize = 0.6f;
  core.startColor = {1.0f, 0.9f, 0.5f, 0.55f};
  core.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
  core.gravity = {0, 1.5f, 0};
  effects::AddPart("Core", t, core, kUp)->gameObject().AddComponent<Flicker>(0.3f, 1.7f);

  ParticleSettings embers = flames;
  embers.emissionRate = 6;
  embers.lifetime = 1.2f;
  embers.startSpeed = 2.5f;
  embers.spreadAngle = 25;
  embers.startSize = 0.07f;
  embers.endSize = 0.03f;
  embers.startColor = {1.0f, 0.7f, 0.3f, 1.0f};
  embers.endColor = {1.0f, 0.3f, 0.0f, 0.0f};
  embers.gravity = {0, 0.5f, 0};
  effects::AddPart("Embers", t, embers, kUp);

  ParticleSettings smoke;
  smoke.emissionRate = 8;
  smoke.lifetime = 3;
  smoke.startSpeed = 1.5f;
  smoke.spreadAngle = 12;
  smoke.shapeRadius = 0.3f;
  smoke.startSize = 0.7f;
  smoke.endSize = 3;
  smoke.startColor = {0.12f, 0.11f, 0.1f, 0.6f};
  smoke.endColor = {0.3f, 0.3f, 0.3f, 0.0f};
  smoke.gravity = {0, 1, 0};
  smoke.drag = 0.3f;
  smoke.maxParticles = 80;
  smoke.blend = BlendMode::Alpha;
  engine::ParticleEffect* plume = effects::AddPart("Smoke", t, smoke, kUp);
  // Above the flame tips, so the flames stay bright in front of it.
  plume->transform().SetLocalPosition({0, 0.9f, 0});

  root->AddComponent<EffectControl>();
  return root;
}

}  // namespace content
