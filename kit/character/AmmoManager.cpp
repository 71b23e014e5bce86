/*
 * Keeps one entry per weapon in the order given to Fill, so a weapon's index there is its index
 * here. Access goes through Find, which turns a bad index into null.
 */
#include "kit/character/AmmoManager.h"

#include <algorithm>

namespace kit {

void AmmoManager::Fill(std::span<const Weapon> weapons) {
  ammo_.clear();
  for (const Weapon& w : weapons) {
    const int size = std::max(w.clipSize, 0);
    // A clip size of zero or less is stored as 0, which marks a weapon without ammunition and
    // leaves it no reserve.
    ammo_.push_back({size, size, size > 0 ? std::max(w.startReserve, 0) : 0});
  }
}

AmmoState* AmmoManager::Find(int weapon) {
  return weapon >= 0 && weapon < static_cast<int>(ammo_.size()) ? &ammo_[static_cast<size_t>(weapon)]
                                                                : nullptr;
}

const AmmoState* AmmoManager::state(int weapon) const { return const_cast<AmmoManager*>(this)->Find(weapon); }

bool AmmoManager::TryConsume(int weapon) {
  AmmoState* a = Find(weapon);
  if (!a) return false;
  if (a->clipSize == 0) return true;
  if (a->clip <= 0) return false;
  --a->clip;
  return true;
}

int AmmoManager::Reload(int weapon) {
  AmmoState* a = Find(weapon);
  if (!a || a->clipSize == 0) return 0;
  // With clipSize 12, clip 5 and reserve 4, the 4 rounds left move: clip 9, reserve 0.
  const int moved = std::min(a->clipSize - a->clip, a->reserve);
  a->clip += moved;
  a->reserve -= moved;
  return moved;
}

void AmmoManager::AddReserve(int weapon, int rounds) {
  AmmoState* a = Find(weapon);
  if (a && a->clipSize > 0 && rounds > 0) a->reserve += rounds;
}

}  // namespace kit
