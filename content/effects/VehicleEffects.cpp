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
  dust.startColor = {0.62f, 0.56f, 0.47f, 0.9f};
  dust.endColor = {0.75f, 0.72f, 0.66f, 0.0f};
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
  smoke.emissionRate = 16;
  smoke.lifetime = 2.6f;
  smoke.startSpeed = 1.2f;
  smoke.spreadAngle = 20;
  smoke.shapeRadius = 0.25f;
  smoke.startSize = 0.7f;
  smoke.endSize = 3.0f;
  smoke.startColor = {0.32f, 0.32f, 0.33f, 0.95f};
  smoke.endColor = {0.6f, 0.6f, 0.62f, 0.0f};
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
  core.startColor = {0.2f, 0.2f, 0.2f, 0.9f};
  core.endColor = {0.4f, 0.4f, 0.4f, 0.0f};
  effects::AddPart("Core", &root->transform(), core, kUp);
  root->AddComponent<EffectControl>();
  return root;
}

engine::GameObject* MakeCarFire(engine::Transform* parent) {
  engine::GameObject* root = effects::MakeRoot("CarFire", parent);
  engine::Transform* t = &root->transform();

  ParticleSettings flames;
  flames.emissionRate = 50;
  flames.lifetime = {0.6f, 1.0f};
  flames.startSpeed = {1.2f, 2.0f};
  flames.spreadAngle = 18;
  flames.shapeRadius = 0.45f;
  flames.startSize = {0.9f, 1.4f};
  flames.endSize = 0.2f;
  flames.startRotation = {0, 360};
  flames.rotationSpeed = {-90, 90};
  // Yellow at the root, orange in the body, deep red at the tips as they thin out.
  flames.colorOverLife = {{0.0f, {1.0f, 0.78f, 0.25f, 0.95f}},
                          {0.35f, {1.0f, 0.5f, 0.08f, 0.9f}},
                          {0.75f, {0.85f, 0.18f, 0.03f, 0.5f}},
                          {1.0f, {0.5f, 0.08f, 0.02f, 0.0f}}};
  flames.gravity = {0, 2.2f, 0};
  flames.drag = 0.6f;
  flames.maxParticles = 120;
  // Blended, not added: added orange turns pale over a sunlit street.
  flames.blend = BlendMode::Alpha;
  engine::ParticleEffect* outer = effects::AddPart("Flames", t, flames, kUp);
  effects::AddPointLight(outer->gameObject(), {1.0f, 0.55f, 0.2f, 1.0f}, 2.5f, 7);
  outer->gameObject().AddComponent<Flicker>(0.25f);

  ParticleSettings core = flames;
  core.emissionRate = 25;
  core.lifetime = 0.4f;
  core.startSpeed = 0.8f;
  core.spreadAngle = 10;
  core.shapeRadius = 0.2f;
  core.startSize = 0.8f;
  core.startColor = {1.0f, 0.85f, 0.4f, 0.8f};
  core.blend = BlendMode::Additive;
  core.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
  core.colorOverLife.clear();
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
  embers.blend = BlendMode::Additive;
  embers.endColor = {1.0f, 0.3f, 0.0f, 0.0f};
  embers.colorOverLife.clear();
  embers.gravity = {0, 0.5f, 0};
  effects::AddPart("Embers", t, embers, kUp);

  ParticleSettings smoke;
  smoke.emissionRate = 12;
  smoke.lifetime = 3;
  smoke.startSpeed = 1.5f;
  smoke.spreadAngle = 18;
  smoke.shapeRadius = 0.3f;
  smoke.startSize = 0.7f;
  smoke.endSize = 4;
  smoke.startColor = {0.08f, 0.07f, 0.06f, 0.95f};
  smoke.endColor = {0.28f, 0.28f, 0.28f, 0.0f};
  smoke.gravity = {0, 1, 0};
  smoke.drag = 0.3f;
  smoke.maxParticles = 80;
  smoke.blend = BlendMode::Alpha;
  // Above the flame tips, so the flames stay bright in front of it.
  effects::AddPart("Smoke", t, smoke, kUp, {0, 0.9f, 0});

  root->AddComponent<EffectControl>();
  return root;
}

}  // namespace content
