// The blast of a car or a rocket: flash, fireball, smoke, debris and sparks.

#include "content/effects/EffectParts.h"
#include "content/effects/Effects.h"
#include "content/effects/Flicker.h"
#include "content/effects/OneShot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

using engine::BlendMode;
using engine::ParticleSettings;

engine::GameObject* MakeExplosion(const glm::vec3& at) {
  constexpr glm::vec3 kUp{0, 1, 0};
  engine::GameObject* root = effects::MakeRoot("Explosion", nullptr);
  root->transform().SetPosition(at);
  engine::Transform* t = &root->transform();

  ParticleSettings smoke;
  smoke.lifetime = 3;
  smoke.startSpeed = 4;
  smoke.spreadAngle = 60;
  smoke.shapeRadius = 0.8f;
  smoke.startSize = 1.6f;
  smoke.endSize = 5.5f;
  smoke.startColor = {0.1f, 0.09f, 0.08f, 1.0f};
  smoke.endColor = {0.32f, 0.31f, 0.3f, 0.0f};
  smoke.gravity = {0, 2.5f, 0};
  smoke.drag = 1.8f;
  smoke.blend = BlendMode::Alpha;
  // Late, once the fireball is past its brightest: the renderer sorts whole effects by their
  // bounds, so a cloud that is there from the start would cover the fire.
  effects::AddBurst("Smoke", t, smoke, kUp, 30, 0.35f);

  ParticleSettings debris;
  debris.lifetime = 1.6f;
  debris.startSpeed = 10;
  debris.spreadAngle = 60;
  debris.shapeRadius = 0.3f;
  debris.startSize = 0.3f;
  debris.endSize = 0.25f;
  debris.startColor = {0.12f, 0.1f, 0.08f, 1.0f};
  debris.endColor = {0.15f, 0.12f, 0.1f, 0.2f};
  debris.gravity = {0, -9.8f, 0};
  debris.drag = 0.2f;
  debris.blend = BlendMode::Alpha;
  effects::AddBurst("Debris", t, debris, kUp, 16);

  ParticleSettings fireball;
  fireball.lifetime = 0.8f;
  fireball.startSpeed = 7;
  fireball.spreadAngle = 180;
  fireball.shapeRadius = 0.6f;
  fireball.startSize = {2.0f, 3.2f};
  fireball.endSize = 4.5f;
  fireball.startRotation = {0, 360};
  fireball.rotationSpeed = {-40, 40};
  // White-hot at the heart, through orange and red to a sooty fade.
  fireball.colorOverLife = {{0.0f, {1.0f, 0.92f, 0.6f, 1.0f}},
                            {0.25f, {1.0f, 0.55f, 0.1f, 0.95f}},
                            {0.6f, {0.75f, 0.18f, 0.04f, 0.7f}},
                            {1.0f, {0.2f, 0.12f, 0.1f, 0.0f}}};
  fireball.gravity = {0, 2, 0};
  fireball.drag = 3.5f;
  fireball.blend = BlendMode::Alpha;
  effects::AddBurst("Fireball", t, fireball, kUp, 30);

  ParticleSettings flash;
  flash.lifetime = 0.18f;
  flash.startSpeed = 0;
  flash.shapeRadius = 0.2f;
  flash.startSize = 4;
  flash.endSize = 9;
  flash.startColor = {1.0f, 0.95f, 0.8f, 1.0f};
  flash.endColor = {1.0f, 0.7f, 0.3f, 0.0f};
  flash.blend = BlendMode::Additive;
  engine::ParticleEffect* flashPart = effects::AddBurst("Flash", t, flash, kUp, 2);
  effects::AddPointLight(flashPart->gameObject(), {1.0f, 0.7f, 0.35f, 1.0f}, 8, 25);
  flashPart->gameObject().AddComponent<FadingLight>(0.5f);

  ParticleSettings sparks;
  sparks.lifetime = {0.5f, 1.1f};
  sparks.startSpeed = {9, 18};
  sparks.spreadAngle = 80;
  sparks.shapeRadius = 0.3f;
  sparks.startSize = {0.08f, 0.14f};
  sparks.shape = engine::ParticleShape::Stretched;
  sparks.endSize = 0.04f;
  sparks.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
  sparks.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
  sparks.gravity = {0, -9.8f, 0};
  sparks.drag = 1.5f;
  sparks.blend = BlendMode::Additive;
  effects::AddBurst("Sparks", t, sparks, kUp, 40);

  // Longer than any part lives: the parts end it, this only guards against a stuck one.
  root->AddComponent<EffectLifetime>(4.0f);
  return root;
}

}  // namespace content
