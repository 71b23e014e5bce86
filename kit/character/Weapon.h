#pragma once
// What a weapon does, as a designer's table gives it. Melee weapons have no clip.

#include <string>

namespace kit {

enum class WeaponKind { Melee, Gun };

struct Weapon {
  std::string name;
  WeaponKind kind = WeaponKind::Gun;
  float damage = 10.0f;
  float range = 100.0f;       // metres (reach for melee)
  float fireInterval = 0.2f;  // seconds between shots or blows
  int clipSize = 30;          // 0: needs no ammunition
  int startReserve = 90;      // rounds carried besides the clip
  int aimStance = 1;          // the animator's "Aim" while aiming it: 1 one hand, 2 shoulder
};

}  // namespace kit
