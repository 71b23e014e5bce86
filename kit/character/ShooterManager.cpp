/*
 * Fires single shots as raycasts and keeps the timing of shots and reloads. FireForward, FireAt
 * and FireThrough all end in Fire, which checks the shooter, the gun, the timing and the
 * ammunition in that order before it casts the ray. A hit goes to a shot receiver if there is one,
 * otherwise to health. Reloading has no step of its own at the end: time stamps alone hold back
 * the next shot.
 */
#include "kit/character/ShooterManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/DamageTarget.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/Health.h"
#include "kit/character/Threats.h"

namespace kit {

// With equip slots this is the gun in hand, or null for anything else. Without them it is the
// manager's own weapon with index -1, which the callers treat as needing no ammunition.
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

bool ShooterManager::reloading() const { return engine::Time::timeAsDouble() < reloadDoneTime_; }

bool ShooterManager::StartReload(int index) {
  AmmoManager* ammo = index >= 0 ? GetComponent<AmmoManager>() : nullptr;
  // When no rounds were loaded, no reload time starts and no event is raised.
  if (!ammo || ammo->Reload(index) == 0) return false;
  const double now = engine::Time::timeAsDouble();
  reloadDoneTime_ = now + reloadTime;
  // The later time wins: reloading at 10 s for 2 s moves a next shot due at 10.5 s to 12 s, but
  // one due at 13 s stays there.
  nextShotTime_ = std::max(nextShotTime_, reloadDoneTime_);
  onReload.Invoke(index);
  return true;
}

bool ShooterManager::Reload() {
  int index = -1;
  if (!Gun(&index) || reloading()) return false;
  if (Health* own = GetComponent<Health>(); own && own->isDead()) return false;
  return StartReload(index);
}

ShotResult ShooterManager::Fire(const glm::vec3& origin, const glm::vec3& direction) {
  ShotResult result;
  result.origin = origin;
  Health* own = GetComponent<Health>();
  if (own && own->isDead()) {
    result.outcome = ShotOutcome::Dead;
    return result;
  }
  int index = -1;
  const Weapon* gun = Gun(&index);
  // A direction of almost no length cannot be normalized, so it ends here before a round is spent.
  if (!gun || glm::length(direction) < 1e-6f) return result;
  const double now = engine::Time::timeAsDouble();
  // A reload also pushes nextShotTime_ forward, so this one test covers both waits.
  if (now < nextShotTime_) {
    result.outcome = reloading() ? ShotOutcome::Reloading : ShotOutcome::TooSoon;
    return result;
  }
  AmmoManager* ammo = index >= 0 ? GetComponent<AmmoManager>() : nullptr;
  // The round is taken before the ray is cast, so a miss costs ammunition too.
  if (ammo && !ammo->TryConsume(index)) {
    // Only a clip that ran dry with nothing left to load gets here; one with rounds in the reserve
    // was refilled by the shot that emptied it.
    result.outcome = StartReload(index) ? ShotOutcome::Reloading : ShotOutcome::OutOfAmmo;
    return result;
  }
  nextShotTime_ = now + gun->fireInterval;
  result.outcome = ShotOutcome::Fired;
  const glm::vec3 dir = glm::normalize(direction);
  result.hit =
      engine::Physics::Raycast(origin, dir, gun->range, hitLayers, engine::QueryTriggerInteraction::Ignore);
  result.end = result.hit ? result.hit->point : origin + dir * gun->range;
  if (result.hit) {
    // A receiver takes the whole shot: the health of the same object is not touched.
    if (ShotReceiver* receiver = ShotReceiverOf(result.hit->collider)) {
      receiver->ReceiveShot({result.hit->point, result.hit->normal, gun->damage, &gameObject()});
      result.reported = receiver;
    } else if (Health* target = HealthOf(result.hit->collider);
               target && target != own && !target->isDead()) {
      target->TakeDamage(gun->damage, &gameObject());
      result.damaged = target;
    }
  }
  // The shot that empties a clip starts the reload. This must follow the setting of nextShotTime_
  // above, which would otherwise overwrite the reload's delay.
  if (const AmmoState* left = ammo ? ammo->state(index) : nullptr;
      left && left->clipSize > 0 && left->clip == 0)
    StartReload(index);
  RaiseThreat({ThreatKind::Gunfire, origin, dir, threatRadius});
  onShot.Invoke(result);
  return result;
}

ShotResult ShooterManager::FireForward() { return Fire(aimOrigin(), transform().forward()); }

ShotResult ShooterManager::FireAt(const glm::vec3& point, float spreadDegrees) {
  const glm::vec3 origin = aimOrigin();
  glm::vec3 dir = point - origin;
  const float length = glm::length(dir);
  if (spreadDegrees > 0 && length > 1e-6f) {
    // Unit length makes the offset below an angle whatever the distance to the point.
    dir /= length;
    // Any two directions square to the line of fire span the cone's cross-section.
    const glm::vec3 helper = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The helper switches to X when the line of fire is near vertical, since a cross product with
    // a parallel vector is zero and cannot be normalized.
    const glm::vec3 u = glm::normalize(glm::cross(dir, helper));
    const glm::vec3 v = glm::cross(dir, u);
    // The tangent is the cone's radius at distance 1: 5 degrees gives about 0.087. The cap at 80
    // stays clear of 90, where the tangent runs off to infinity.
    const glm::vec2 off =
        engine::Random::insideUnitCircle() * std::tan(glm::radians(std::min(spreadDegrees, 80.0f)));
    dir += u * off.x + v * off.y;
  }
  return Fire(origin, dir);
}

glm::vec3 ShooterManager::AimPoint(const glm::vec3& viewOrigin, const glm::vec3& viewDirection) const {
  int index = -1;
  const Weapon* gun = Gun(&index);
  const float range = gun ? gun->range : weapon.range;
  const glm::vec3 dir =
      glm::length(viewDirection) > 1e-6f ? glm::normalize(viewDirection) : transform().forward();
  // The camera sits behind the shooter: the ray runs that far before the weapon's range starts,
  // and nothing on that stretch (someone walking behind) is a target.
  const float behind = std::max(0.0f, glm::dot(aimOrigin() - viewOrigin, dir));
  // With the view 3 m behind the muzzle and a range of 50 m, the ray is 53 m long and hits nearer
  // than 3 m are skipped.
  const float reach = range + behind;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(viewOrigin, dir, reach, hitLayers,
                                                                   engine::QueryTriggerInteraction::Ignore)) {
    if (hit.distance < behind) continue;
    // The shooter's own colliders must not become the aim point.
    if (hit.collider && hit.collider->gameObject().transform().IsChildOf(&transform())) continue;
    return hit.point;
  }
  // With nothing hit, the far end of the ray still gives the shot a direction.
  return viewOrigin + dir * reach;
}

// Two rays are involved: the view ray picks the point, then the shot runs from the muzzle towards
// it, so an obstacle between the two stops the shot.
ShotResult ShooterManager::FireThrough(const glm::vec3& viewOrigin, const glm::vec3& viewDirection) {
  return FireAt(AimPoint(viewOrigin, viewDirection));
}

}  // namespace kit
