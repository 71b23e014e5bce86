/*
 * Draws the game's icon at 256 pixels square and registers it under "Icon".
 */
#include "content/promo/PromoContent.h"

#include "content/promo/PromoLook.h"
#include "engine/core/Resources.h"

namespace content::promo {

void RegisterPromoContent() { engine::Resources::RegisterAsset<engine::Texture2D>("Icon", GameIcon(256)); }

}  // namespace content::promo
