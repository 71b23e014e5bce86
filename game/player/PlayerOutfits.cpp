#include "game/player/PlayerOutfits.h"

#include "engine/core/GameObject.h"
#include "game/selection/Custmization.h"

namespace game {

Custmization* PlayerOutfits::outfit() const {
  return gameObject().GetComponentInChildren<Custmization>(true);
}

}  // namespace game
