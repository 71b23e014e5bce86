#pragma once
// The weapons a character carries, by index, and the one in hand (-1: bare fists). The weapon
// panel is the game's; the slots count its openings so the game can act on every n-th one.

#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "kit/character/Weapon.h"

namespace kit {

class EquipSlots : public engine::Behaviour {
 public:
  static constexpr int kUnarmed = -1;

  // Replaces the carried weapons and unequips; an ammunition manager on the object is refilled.
  void SetWeapons(std::vector<Weapon> weapons);
  std::span<const Weapon> weapons() const { return weapons_; }
  int weaponCount() const { return static_cast<int>(weapons_.size()); }

  // Asked before every equip, by whatever path: false refuses it (a weapon the game keeps locked).
  std::function<bool(int index)> equipAllowed;

  int currentIndex() const { return current_; }
  // Null while unarmed.
  const Weapon* currentWeapon() const;
  // False, changing nothing, for an index outside the carried weapons or one refused.
  bool Equip(int index);
  void Unequip();

  void OpenWeaponPanel();
  int panelOpenings() const { return panelOpenings_; }

  engine::Signal<int> onEquipped{"onEquipped"};  // the new index
  engine::Signal<> onUnequipped{"onUnequipped"};
  engine::Signal<int> onWeaponPanelOpened{
      "onWeaponPanelOpened"};  // how many times it has been opened, this one included

 private:
  std::vector<Weapon> weapons_;
  int current_ = kUnarmed;
  int panelOpenings_ = 0;
};

}  // namespace kit
