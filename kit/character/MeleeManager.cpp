/*
 * Turns a strike request into damage on the health components inside a sphere ahead of the
 * character. Strike checks that the striker is alive and the interval is over, picks the weapon,
 * then gathers targets and raises onStrike.
 */
#include "kit/character/MeleeManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kit/character/DamageTarget.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/Health.h"

namespace kit {

const Weapon& MeleeManager::CurrentWeapon() const {
  if (EquipSlots* slots = GetComponent<EquipSlots>()) {
    const Weapon* w = slots->currentWeapon();
    if (w && w->kind == WeaponKind::Melee) return *w;
  }
  return fists;
}

float MeleeManager::cooldown() const {
  return static_cast<float>(std::max(0.0, nextBlowTime_ - engine::Time::timeAsDouble()));
}

BlowResult MeleeManager::Strike() {
  BlowResult result;
  Health* own = GetComponent<Health>();
  const double now = engine::Time::timeAsDouble();
  if ((own && own->isDead()) || now < nextBlowTime_) return result;
  const Weapon& w = CurrentWeapon();
  // The interval is spent even when the blow hits nothing.
  nextBlowTime_ = now + w.fireInterval;
  result.struck = true;

  const float half = w.range * 0.5f;
  // The sphere's near side touches the body radius: with range 1 and bodyRadius 0.35, the centre
  // lies 0.85 ahead and the reach runs from 0.35 to 1.35.
  const glm::vec3 centre =
      transform().position() + glm::vec3(0, strikeHeight, 0) + transform().forward() * (bodyRadius + half);
  std::vector<Health*> struck;
  for (engine::Collider* c :
       engine::Physics::OverlapSphere(centre, half, hitLayers, engine::QueryTriggerInteraction::Ignore)) {
    Health* target = HealthOf(c);
    if (!target || target == own || target->isDead()) continue;
    // Several colliders can lead to one health component, which must be hurt once per blow.
    if (std::find(struck.begin(), struck.end(), target) != struck.end()) continue;
    struck.push_back(target);
    target->TakeDamage(w.damage, &gameObject());
  }
  result.hits = static_cast<int>(struck.size());
  onStrike.Invoke(result);
  return result;
}

}  // namespace kit
