/*
 * Keeps the carried weapons and the index in hand, and raises signals after the state has changed,
 * so listeners read the new state.
 */
#include "kit/character/EquipSlots.h"

#include "engine/core/GameObject.h"
#include "kit/character/AmmoManager.h"

namespace kit {

void EquipSlots::SetWeapons(std::vector<Weapon> weapons) {
  weapons_ = std::move(weapons);
  // The new list is already in place here, so onUnequipped listeners see the new weapons with none
  // in hand.
  Unequip();
  if (AmmoManager* ammo = GetComponent<AmmoManager>()) ammo->Fill(weapons_);
}

const Weapon* EquipSlots::currentWeapon() const {
  return current_ >= 0 && current_ < weaponCount() ? &weapons_[static_cast<size_t>(current_)] : nullptr;
}

bool EquipSlots::Equip(int index) {
  if (index < 0 || index >= weaponCount()) return false;
  if (equipAllowed && !equipAllowed(index)) return false;
  current_ = index;
  // Equipping the index already in hand raises this again.
  onEquipped.Invoke(index);
  return true;
}

void EquipSlots::Unequip() {
  if (current_ == kUnarmed) return;
  current_ = kUnarmed;
  onUnequipped.Invoke();
}

void EquipSlots::OpenWeaponPanel() {
  ++panelOpenings_;
  onWeaponPanelOpened.Invoke(panelOpenings_);
}

}  // namespace kit
