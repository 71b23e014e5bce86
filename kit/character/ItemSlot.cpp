/*
 * Passes the entry's index to Equip unless the entry is locked.
 */
#include "kit/character/ItemSlot.h"

#include "kit/character/EquipSlots.h"

namespace kit {

bool ItemSlot::Select(EquipSlots& slots) const { return usable() && slots.Equip(itemIndex); }

}  // namespace kit
