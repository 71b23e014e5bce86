#pragma once
// What cross-promotion registers with the content: the game's own icon, the picture resource
// "Icon" that the app-open splash shows.

namespace content::promo {

void RegisterPromoContent();

}  // namespace content::promo
