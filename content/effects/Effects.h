#pragma once
// The game's visual effects, each built from code on the engine's particles, lines and lights.
// Directional effects spray along their root's forward axis, so a template instantiated at a
// muzzle or with a surface normal as forward points the right way. One-shot effects remove
// themselves when their last particle is gone; continuous ones carry an EffectControl to switch.

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// A very short bright burst at the parent's origin, along its forward axis.
engine::GameObject* MakeMuzzleFlash(engine::Transform* parent);
// A streak from muzzle to hit that shrinks towards the hit as it fades.
engine::GameObject* MakeTracer(const glm::vec3& from, const glm::vec3& to);
// Fast small sparks thrown off a surface along its normal, falling as they go.
engine::GameObject* MakeImpactSparks(const glm::vec3& at, const glm::vec3& normal);
// Dust kicked up behind a tyre; silent until its TyreDust control is given some slip.
engine::GameObject* MakeTyreDust(engine::Transform* parent);
// Grey puffs rising from a damaged engine, continuous.
engine::GameObject* MakeCarSmoke(engine::Transform* parent);
// Flickering orange flames with dark smoke above, continuous.
engine::GameObject* MakeCarFire(engine::Transform* parent);
// Flash, fireball, smoke, debris and sparks in one blast; gone once the smoke has cleared.
engine::GameObject* MakeExplosion(const glm::vec3& at);
// A narrow flame cone pointing down from the parent's origin, continuous.
engine::GameObject* MakeJetpackFlame(engine::Transform* parent);

// Registers every effect above as a template under its path in EffectPaths.h.
void RegisterEffects();

}  // namespace content
