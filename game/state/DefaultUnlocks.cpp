/*
 * Stores 1 under each default item's unlock key and leaves other unlock keys alone; the outfit
 * version also overwrites all eight stored choices with 0, so calling it discards the chosen
 * outfit.
 */
#include "game/state/DefaultUnlocks.h"

#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"

namespace game {

void WriteDefaultWeaponAndVehicleUnlocks() {
  for (int w : kDefaultWeapons) engine::Prefs::SetInt(keys::Unlocked(w), 1);
  for (int v : kDefaultVehicles) engine::Prefs::SetInt(keys::UnlockedVehicle(v), 1);
}

void WriteDefaultOutfitUnlocksAndResetChoices() {
  for (int i : kDefaultOutfitItems) engine::Prefs::SetInt(keys::UnlockedCustmization(i), 1);
  for (const char* category : keys::kOutfitCategories) engine::Prefs::SetInt(category, 0);
}

}  // namespace game
