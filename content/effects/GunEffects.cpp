// Muzzle flash, tracer and impact sparks: the short effects of every shot.

#include "content/effects/EffectParts.h"
#include "content/effects/Effects.h"
#include "content/effects/Flicker.h"
#include "content/effects/OneShot.h"
#include "content/effects/Tracer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace content {

using engine::BlendMode;
using engine::ParticleSettings;

namespace {
constexpr glm::vec3 kForward{0, 0, 1};
}  // namespace

// The jets leave along the root's local +Z. With a null parent the caller has to place and turn
// the root itself.
engine::GameObject* MakeMuzzleFlash(engine::Transform* parent) {
  engine::GameObject* root = effects::MakeRoot("MuzzleFlash", parent);
  engine::Transform* t = &root->transform();

  ParticleSettings core;
  core.lifetime = 0.06f;
  core.startSpeed = 0.5f;
  core.spreadAngle = 10;
  core.shapeRadius = 0.02f;
  core.startSize = 0.6f;
  core.endSize = 0.9f;
  core.startColor = {1.0f, 0.85f, 0.45f, 0.9f};
  core.endColor = {1.0f, 0.6f, 0.2f, 0.0f};
  core.blend = BlendMode::Additive;
  effects::AddBurst("Flash", t, core, kForward, 3);

  // Starts as a copy, so the narrow source radius and additive blend carry over from the core; a
  // change to those reaches this part and the petals too.
  ParticleSettings tongue = core;
  tongue.lifetime = 0.07f;
  tongue.startSpeed = 7;
  tongue.spreadAngle = 12;
  tongue.startSize = 0.32f;
  tongue.endSize = 0.05f;
  tongue.startColor = {1.0f, 0.8f, 0.35f, 0.9f};
  tongue.endColor = {1.0f, 0.35f, 0.05f, 0.0f};
  effects::AddBurst("Flame", t, tongue, kForward, 8);

  // A star of short side jets, the shape players read as "a gun went off".
  ParticleSettings petals = tongue;
  // Life, colours and end size stay those of the tongue; only the slower speed, wider spread and
  // smaller start make it a star.
  petals.startSpeed = 3;
  petals.spreadAngle = 90;
  petals.startSize = 0.2f;
  effects::AddBurst("Petals", t, petals, kForward, 5);

  effects::AddPointLight(*root, {1.0f, 0.75f, 0.4f, 1.0f}, 3, 6);
  // FadingLight looks for the light on its own object and reads its intensity on waking, so it
  // goes on the root, after the light.
  root->AddComponent<FadingLight>(0.06f);
  // The longest part here lives 0.07 seconds, so the effect normally ends well before this limit.
  root->AddComponent<EffectLifetime>(0.25f);
  return root;
}

engine::GameObject* MakeTracer(const glm::vec3& from, const glm::vec3& to) {
  engine::GameObject* root = effects::MakeRoot("Tracer", nullptr);
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  root->transform().SetPosition(from);
  // Shorter than this there is no usable direction, and dividing by the length could give NaN, so
  // the root keeps its rotation.
  if (length > 1e-4f) root->transform().SetRotation(glm::quat(kForward, along / length));
  auto* line = root->AddComponent<engine::LineRenderer>();
  // The streak is laid out along local +Z, so the root's position and rotation alone aim it from
  // muzzle to hit.
  line->SetUseWorldSpace(false);
  line->SetWidth(0.04f, 0.09f);
  line->SetCastShadows(false);
  line->SetSharedMaterial(engine::Material::CreateUnlit(glm::vec4(1.0f), BlendMode::Additive, "Tracer"));
  // The line has no points yet; Tracer sets them from this length.
  root->AddComponent<Tracer>(length);
  return root;
}

engine::GameObject* MakeImpactSparks(const glm::vec3& at, const glm::vec3& normal) {
  engine::GameObject* root = effects::MakeRoot("ImpactSparks", nullptr);
  root->transform().SetPosition(at);
  // Compares the squared length, so 1e-8 stands for a length of 1e-4. A zero normal cannot be
  // normalized and leaves the root unturned.
  if (glm::dot(normal, normal) > 1e-8f)
    root->transform().SetRotation(glm::quat(kForward, glm::normalize(normal)));
  engine::Transform* t = &root->transform();

  ParticleSettings sparks;
  // Streaks of uneven speed and life: some fly off, some die at the wall.
  sparks.lifetime = {0.2f, 0.5f};
  sparks.startSpeed = {3.5f, 8.5f};
  sparks.spreadAngle = 65;
  sparks.shapeRadius = 0.03f;
  sparks.startSize = {0.05f, 0.09f};
  sparks.endSize = 0.02f;
  sparks.shape = engine::ParticleShape::Stretched;
  sparks.stretchSeconds = 0.03f;
  sparks.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
  sparks.endColor = {1.0f, 0.45f, 0.1f, 0.0f};
  sparks.gravity = {0, -9.8f, 0};
  sparks.drag = 1;
  sparks.blend = BlendMode::Additive;
  // A hand off the surface, so the wall does not cut the fresh sparks in half.
  effects::AddBurst("Sparks", t, sparks, kForward, 24, 0, kForward * 0.08f);

  // The copy brings streak shape and gravity with it, so both are reset to make a still glow.
  ParticleSettings flash = sparks;
  flash.lifetime = 0.05f;
  flash.startSpeed = 0;
  flash.shape = engine::ParticleShape::Billboard;
  flash.gravity = glm::vec3(0.0f);
  flash.startSize = 0.3f;
  flash.endSize = 0.4f;
  // Further out than the sparks: a camera-facing glow seen at a slant reaches back into the wall.
  effects::AddBurst("Flash", t, flash, kForward, 1, 0, kForward * 0.3f);

  ParticleSettings puff;
  puff.lifetime = 0.5f;
  puff.startSpeed = 0.8f;
  puff.spreadAngle = 40;
  puff.shapeRadius = 0.03f;
  puff.startSize = 0.15f;
  puff.endSize = 0.6f;
  puff.startColor = {0.55f, 0.52f, 0.48f, 0.9f};
  puff.endColor = {0.6f, 0.6f, 0.6f, 0.0f};
  puff.drag = 2;
  puff.blend = BlendMode::Alpha;
  effects::AddBurst("Puff", t, puff, kForward, 4);

  // Sparks and puff last 0.5 seconds at most, half of this limit.
  root->AddComponent<EffectLifetime>(1.0f);
  return root;
}

}  // namespace content
