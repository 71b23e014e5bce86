#pragma once
// Building blocks the effect builders share: a root, particle parts aimed along a direction of
// the root, one-shot bursts and small lights.

#include <string>

#include <glm/glm.hpp>

#include "engine/render/ParticleEffect.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::effects {

// The root of an effect, under `parent` (keeping a zero local pose) or at the scene root.
engine::GameObject* MakeRoot(const std::string& name, engine::Transform* parent);

// A particle part under `root`, `offset` from its origin, whose emission cone points along `axis`
// of the root's space. The pose is set before the part wakes: a part made outside a template
// build wakes (and bursts) at once.
engine::ParticleEffect* AddPart(const std::string& name, engine::Transform* root,
                                const engine::ParticleSettings& s, const glm::vec3& axis,
                                const glm::vec3& offset = glm::vec3(0.0f));

// A part that throws `count` particles once, when it wakes or `delay` seconds later, and never
// emits again (the emission fields of `s` are overridden).
engine::ParticleEffect* AddBurst(const std::string& name, engine::Transform* root, engine::ParticleSettings s,
                                 const glm::vec3& axis, int count, float delay = 0,
                                 const glm::vec3& offset = glm::vec3(0.0f));

// A point light on `at`'s object.
void AddPointLight(engine::GameObject& at, const glm::vec4& color, float intensity, float range);

}  // namespace content::effects
