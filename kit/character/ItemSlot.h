#pragma once
// A selectable entry of the weapon panel: which weapon of the character's equip slots it stands
// for. Switching the component off locks the entry; an EquipSlots refuses to equip from a locked one.

#include <string>

#include "engine/core/Component.h"

namespace kit {

class EquipSlots;

class ItemSlot : public engine::Behaviour {
 public:
  int itemIndex = 0;
  std::string itemName;

  bool usable() const { return enabled(); }
  // Equips this entry's weapon on the given slots; false when locked or out of range.
  bool Select(EquipSlots& slots) const;
};

}  // namespace kit
