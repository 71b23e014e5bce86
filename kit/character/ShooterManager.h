#pragma once
// Fires the weapon in hand as a ray through the physics world and damages the health of whatever
// it hits, or reports the shot to a shot receiver (vehicles) above the collider hit. The weapon is
// the equip slots' current one when the object has equip slots (no gun in hand: no shot), else
// `weapon` (armed AI carry one fixed gun). Ammunition is taken from an ammunition manager when
// there is one: the shot that empties the clip starts the reload at once, so an empty magazine
// refills by itself; Reload() does the same on request. Every shot fired raises a gunfire threat.
//
// Effects are the game's: onShot carries where the shot left and ended, for flash, tracer and
// sparks.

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
class ShotReceiver;

enum class ShotOutcome { Fired, NoGun, TooSoon, Reloading, OutOfAmmo, Dead };

struct ShotResult {
  ShotOutcome outcome = ShotOutcome::NoGun;
  std::optional<engine::RaycastHit> hit;
  Health* damaged = nullptr;         // valid during the frame of the shot
  ShotReceiver* reported = nullptr;  // likewise
  glm::vec3 origin{0.0f};            // where the round left
  glm::vec3 end{0.0f};               // where it stopped: the hit, or the end of the weapon's range
  bool fired() const { return outcome == ShotOutcome::Fired; }
};

class ShooterManager : public engine::Behaviour {
 public:
  Weapon weapon{"Pistol", WeaponKind::Gun, 15.0f, 60.0f, 0.4f, 0, 0};
  int hitLayers = engine::LayerMask::kDefaultRaycastLayers;
  float reloadTime = 1.5f;
  // Where shots leave from without a muzzle: this high above the feet.
  float aimHeight = 1.4f;
  // People within this distance of a shot hear it.
  float threatRadius = 35.0f;
  void SetMuzzle(engine::Transform* muzzle) { muzzle_ = muzzle; }
  engine::Transform* muzzle() const { return muzzle_.get(); }

  ShotResult Fire(const glm::vec3& origin, const glm::vec3& direction);
  // From the muzzle (or the chest) along the character's facing.
  ShotResult FireForward();
  // Towards a point, from the muzzle or chest; with a spread, somewhere in the cone of that
  // half-angle (degrees) about the line to it.
  ShotResult FireAt(const glm::vec3& point, float spreadDegrees = 0);
  // What a view ray (from the camera through the crosshair) meets first, the shooter's own body
  // left out; the point at the weapon's range past the shooter when it meets nothing.
  glm::vec3 AimPoint(const glm::vec3& viewOrigin, const glm::vec3& viewDirection) const;
  // Aims along the view ray, then fires from the muzzle at what it meets.
  ShotResult FireThrough(const glm::vec3& viewOrigin, const glm::vec3& viewDirection);
  glm::vec3 aimOrigin() const;

  // Refills the clip of the gun in hand from the reserve and waits reloadTime before the next
  // shot; false (nothing changes) when there is no gun, the clip is full or the reserve empty.
  bool Reload();
  bool reloading() const;

  engine::Signal<const ShotResult&> onShot{"onShot"};
  // The weapon index whose clip was refilled.
  engine::Signal<int> onReload{"onReload"};

 private:
  const Weapon* Gun(int* index) const;
  bool StartReload(int index);
  engine::Ref<engine::Transform> muzzle_;
  double nextShotTime_ = 0;
  double reloadDoneTime_ = 0;
};

}  // namespace kit
