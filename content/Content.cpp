#include "content/Content.h"

#include "content/ads/TestAdsPanel.h"
#include "content/effects/Effects.h"
#include "content/freeplay/FreePlayScene.h"
#include "content/menus/MenuTemplates.h"
#include "content/modes/ModesTemplates.h"
#include "content/police/PoliceTemplates.h"
#include "content/promo/PromoContent.h"
#include "content/selection/SelectionContent.h"
#include "content/shared/BuildList.h"
#include "content/shared/DataAssets.h"
#include "content/shared/PlaceholderScenes.h"
#include "engine/core/Engine.h"
#include "game/state/Constants.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
  engine.SetBuildList(BuildList());
  game::Constants::Reset();
  RegisterDataAssets();

  // Visual effects (muzzle flash, tracers, sparks, dust, smoke, fire, explosions, jetpack).
  RegisterEffects();

  // The ad layer's templates; the start-up scene places the long-lived ad object (content/ads/AdsObject.h).
  RegisterAdsContent();

  // Outfit and vehicle selection: their tables, the dressed character, the two panels. Before the
  // menus, so these panels take their paths rather than the menus' placeholders.
  selection::RegisterSelectionContent();

  // Start-up scene, menu scene and the "Menus/..." panels.
  RegisterMenus(engine);

  // Mode menu, environment panels, level selection and the environment fixture scene.
  RegisterModes(engine);

  // Cross-promotion: the game's icon for the in-house splash.
  promo::RegisterPromoContent();

  // Free play: the city, the player, the HUD and its controller.
  RegisterFreePlay(engine);

  // Police and gang units the wanted level sends.
  police::RegisterPoliceTemplates();

  // Real scene builders go above this line; the placeholders only fill the scenes still missing.
  RegisterModeScenePlaceholders(engine);
  RegisterPlaceholderScenes(engine);
  RegisterPlaceholderPanels();
}

}  // namespace content
