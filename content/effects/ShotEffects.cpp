/*
 * While enabled, listens to the shooter on the same object and gives each fired shot its flash,
 * tracer and, on a hit, sparks.
 */
#include "content/effects/ShotEffects.h"

#include <glm/gtc/quaternion.hpp>

#include "content/effects/Effects.h"
#include "engine/core/GameObject.h"
#include "kit/character/ShooterManager.h"

namespace content {

void ShotEffects::OnEnable() {
  // The shooter is looked up only here. The listener captures this, so OnDisable must drop it.
  if (auto* shooter = GetComponent<kit::ShooterManager>())
    subscription_ = shooter->onShot.AddScopedListener([this](const kit::ShotResult& shot) { Dress(shot); });
}

void ShotEffects::OnDisable() { subscription_.Reset(); }

void ShotEffects::Dress(const kit::ShotResult& shot) {
  if (!shot.fired()) return;
  ++shots_;
  const auto* shooter = GetComponent<kit::ShooterManager>();
  if (engine::Transform* muzzle = shooter ? shooter->muzzle() : nullptr) {
    MakeMuzzleFlash(muzzle);
  } else {
    engine::GameObject* flash = MakeMuzzleFlash(nullptr);
    const glm::vec3 along = shot.end - shot.origin;
    flash->transform().SetPosition(shot.origin);
    // A shot with no length has no direction to normalize, so the flash stays unturned.
    if (glm::length(along) > 1e-4f)
      flash->transform().SetRotation(glm::quat({0, 0, 1}, glm::normalize(along)));
  }
  MakeTracer(shot.origin, shot.end);
  if (shot.hit) MakeImpactSparks(shot.hit->point, shot.hit->normal);
}

}  // namespace content
