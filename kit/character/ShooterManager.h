#pragma once
// Fires the weapon in hand as a ray through the physics world and damages the health of whatever
// it hits. The weapon is the equip slots' current one when the object has equip slots (no gun in
// hand: no shot), else `weapon` (armed AI carry one fixed gun). Ammunition is taken from an
// ammunition manager when there is one; an empty clip reloads and delays the next shot, or reports the gun
// dry when nothing is left.

#include <glm/glm.hpp>

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "kit/character/Weapon.h"

namespace kit {

class Health;

enum class ShotOutcome { Fired, NoGun, TooSoon, Reloading, OutOfAmmo, Dead };

struct ShotResult {
  ShotOutcome outcome = ShotOutcome::NoGun;
  std::optional<engine::RaycastHit> hit;
  Health* damaged = nullptr;  // valid during the frame of the shot
  bool fired() const { return outcome == ShotOutcome::Fired; }
};

class ShooterManager : public engine::Behaviour {
 public:
  Weapon weapon{"Pistol", WeaponKind::Gun, 15.0f, 60.0f, 0.4f, 0, 0};
  int hitLayers = engine::LayerMask::kDefaultRaycastLayers;
  float reloadTime = 1.5f;
  // Where shots leave from without a muzzle: this high above the feet.
  float aimHeight = 1.4f;
  void SetMuzzle(engine::Transform* muzzle) { muzzle_ = muzzle; }

  ShotResult Fire(const glm::vec3& origin, const glm::vec3& direction);
  // From the muzzle (or the chest) along the character's facing.
  ShotResult FireForward();
  // Towards a point, from the muzzle or chest.
  ShotResult FireAt(const glm::vec3& point);
  glm::vec3 aimOrigin() const;

  engine::Signal<const ShotResult&> onShot{"onShot"};

 private:
  const Weapon* Gun(int* index) const;
  engine::Ref<engine::Transform> muzzle_;
  double nextShotTime_ = 0;
};

}  // namespace kit
