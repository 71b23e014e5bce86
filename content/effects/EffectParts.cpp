/*
 * Assembles effects from child objects: AddPart aims and places a particle emitter, and AddBurst
 * builds on it for parts that fire once.
 */
#include "content/effects/EffectParts.h"

#include <algorithm>

#include "content/effects/OneShot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace content::effects {

engine::GameObject* MakeRoot(const std::string& name, engine::Transform* parent) {
  return parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
}

engine::ParticleEffect* AddPart(const std::string& name, engine::Transform* root,
                                const engine::ParticleSettings& s, const glm::vec3& axis,
                                const glm::vec3& offset) {
  engine::GameObject* go = engine::GameObject::Create(name, root);
  go->transform().SetLocalPosition(offset);
  // The engine emits around a part's up axis.
  go->transform().SetLocalRotation(glm::quat(glm::vec3(0, 1, 0), glm::normalize(axis)));
  return go->AddComponent<engine::ParticleEffect>(s);
}

engine::ParticleEffect* AddBurst(const std::string& name, engine::Transform* root, engine::ParticleSettings s,
                                 const glm::vec3& axis, int count, float delay, const glm::vec3& offset) {
  // `s` is a copy, so the caller's settings stay unchanged. Switching off its own emission leaves
  // Burst as the source of particles.
  s.emissionRate = 0;
  s.loop = false;
  s.duration = 0;
  s.playOnAwake = false;
  // Raises the cap when needed, never lowers it: a count of 60 with a cap of 50 gives 60.
  s.maxParticles = std::max(s.maxParticles, count);
  engine::ParticleEffect* fx = AddPart(name, root, s, axis, offset);
  // Added after the effect, so the emitter already exists when Burst wakes.
  fx->gameObject().AddComponent<Burst>(count, delay);
  return fx;
}

void AddPointLight(engine::GameObject& at, const glm::vec4& color, float intensity, float range) {
  auto* light = at.AddComponent<engine::Light>();
  light->SetType(engine::LightType::Point);
  light->SetColor(color);
  light->SetIntensity(intensity);
  light->SetRange(range);
}

}  // namespace content::effects
