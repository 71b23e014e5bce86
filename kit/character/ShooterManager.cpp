#include "kit/character/ShooterManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/DamageTarget.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/Health.h"

namespace kit {

const Weapon* ShooterManager::Gun(int* index) const {
  *index = -1;
  if (EquipSlots* slots = GetComponent<EquipSlots>()) {
    const Weapon* w = slots->currentWeapon();
    if (!w || w->kind != WeaponKind::Gun) return nullptr;
    *index = slots->currentIndex();
    return w;
  }
  return &weapon;
}

glm::vec3 ShooterManager::aimOrigin() const {
  if (engine::Transform* m = muzzle_.get()) return m->position();
  return transform().position() + glm::vec3(0, aimHeight, 0);
}

ShotResult ShooterManager::Fire(const glm::vec3& origin, const glm::vec3& direction) {
  ShotResult result;
  Health* own = GetComponent<Health>();
  if (own && own->isDead()) {
    result.outcome = ShotOutcome::Dead;
    return result;
  }
  int index = -1;
  const Weapon* gun = Gun(&index);
  if (!gun || glm::length(direction) < 1e-6f) return result;
  const double now = engine::Time::timeAsDouble();
  if (now < nextShotTime_) {
    result.outcome = ShotOutcome::TooSoon;
    return result;
  }
  AmmoManager* ammo = index >= 0 ? GetComponent<AmmoManager>() : nullptr;
  if (ammo && !ammo->TryConsume(index)) {
    if (ammo->Reload(index) == 0) {
      result.outcome = ShotOutcome::OutOfAmmo;
      return result;
    }
    nextShotTime_ = now + reloadTime;
    result.outcome = ShotOutcome::Reloading;
    return result;
  }
  nextShotTime_ = now + gun->fireInterval;
  result.outcome = ShotOutcome::Fired;
  result.hit = engine::Physics::Raycast(origin, glm::normalize(direction), gun->range, hitLayers,
                                        engine::QueryTriggerInteraction::Ignore);
  if (result.hit) {
    Health* target = HealthOf(result.hit->collider);
    if (target && target != own && !target->isDead()) {
      target->TakeDamage(gun->damage, &gameObject());
      result.damaged = target;
    }
  }
  onShot.Invoke(result);
  return result;
}

ShotResult ShooterManager::FireForward() { return Fire(aimOrigin(), transform().forward()); }

ShotResult ShooterManager::FireAt(const glm::vec3& point) {
  const glm::vec3 origin = aimOrigin();
  return Fire(origin, point - origin);
}

}  // namespace kit
