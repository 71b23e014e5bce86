#pragma once
// Rounds per weapon index: what is in the clip and what is carried besides. Reloading moves rounds
// from the reserve into the clip up to its size.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "kit/character/Weapon.h"

namespace kit {

struct AmmoState {
  int clip = 0;
  int clipSize = 0;  // 0: the weapon needs no ammunition
  int reserve = 0;
};

class AmmoManager : public engine::Behaviour {
 public:
  // One entry per weapon: a full clip and the weapon's starting reserve.
  void Fill(std::span<const Weapon> weapons);
  // Null for an index it has no entry for.
  const AmmoState* state(int weapon) const;

  // Takes one round from the clip; false when the clip is empty. Weapons without ammunition
  // always fire; unknown indexes never do.
  bool TryConsume(int weapon);
  // Rounds moved into the clip (0 when full or the reserve is empty).
  int Reload(int weapon);
  void AddReserve(int weapon, int rounds);

 private:
  AmmoState* Find(int weapon);
  std::vector<AmmoState> ammo_;
};

}  // namespace kit
