#pragma once
// One outfit item as the panel template sets it up: its button, how it unlocks, its lock sign.

#include "engine/core/GameObject.h"

namespace game {

struct PlayerWatchAddCustmizationStruct {
  engine::Ref<engine::GameObject> playerCustmizationSt;  // the item's button
  int watchAddToUnlockCustmization = 0;                  // videos needed
  int price = 0;                                         // in cash
  engine::Ref<engine::GameObject> lockbtn;               // the lock sign over the button
};

}  // namespace game
