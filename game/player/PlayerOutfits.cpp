#include "game/player/PlayerOutfits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"

namespace game {

Custmization* PlayerOutfits::outfit() const {
  return gameObject().GetComponentInChildren<Custmization>(true);
}

bool PlayerOutfits::Wear(int item, OutfitCategory category, int categoryIndex) {
  Custmization* model = outfit();
  if (!model) {
    engine::Log::Warning("PlayerOutfits: {} wears no outfit to change", gameObject().name());
    return false;
  }
  model->Change(category, categoryIndex);
  if (engine::Prefs::GetInt(keys::UnlockedCustmization(item), 0) != 1) return true;
  // Kept as the outfit screen keeps it: a cap and a hair style exclude each other.
  engine::Prefs::SetInt(OutfitKey(category), categoryIndex);
  if (category == OutfitCategory::Caps) engine::Prefs::SetInt(keys::Hairs, 0);
  if (category == OutfitCategory::Hairs) engine::Prefs::SetInt(keys::Caps, 0);
  return true;
}

}  // namespace game
