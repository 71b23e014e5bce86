#pragma once
// The weighted pick over the apps a view may show. Each pick derives every app's range and share
// anew, so a list that changed since the last pick is weighed as it is now.

#include <span>

#include "game/promo/AppItem.h"
#include "game/promo/CrossPromoDescriptor.h"

namespace game {

// Ranges follow the list order; a negative weight is reset to 0 (logged through `print`) and gets
// no range. The draw lands strictly inside one range; a draw on a boundary, or a list that weighs
// nothing, falls back to the first app (logged). `apps` must not be empty.
const AppItem& PickWeighted(std::span<AppItem> apps, const PromoPrint& print);

}  // namespace game
