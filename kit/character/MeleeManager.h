#pragma once
// Blows with fists or a melee weapon: a short sphere in front of the character at chest height
// damages every other character's health it overlaps, each once per blow.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/physics/LayerMask.h"
#include "kit/character/Weapon.h"

namespace kit {

struct BlowResult {
  bool struck = false;  // false while the last blow's interval runs or the striker is dead
  int hits = 0;         // health components damaged
};

class MeleeManager : public engine::Behaviour {
 public:
  // Used unless the equip slots hold a melee weapon in hand.
  Weapon fists{"Fists", WeaponKind::Melee, 10.0f, 1.0f, 0.5f, 0, 0};
  int hitLayers = engine::LayerMask::kDefaultRaycastLayers;
  float strikeHeight = 1.2f;
  // From the character's pivot to where its reach starts (about its capsule radius).
  float bodyRadius = 0.35f;

  BlowResult Strike();
  // Seconds until the next blow is possible.
  float cooldown() const;

  engine::Signal<const BlowResult&> onStrike{"onStrike"};

 private:
  const Weapon& CurrentWeapon() const;
  double nextBlowTime_ = 0;
};

}  // namespace kit
