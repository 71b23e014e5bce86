/*
 * Adds 500 to the stored "Currency" value per call.
 */
#include "game/menus/FreeCoins.h"

#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"

namespace game {

void FreeCoins::GetCoins() { AddToKey(keys::Currency, 500); }

}  // namespace game
