#include "content/Content.h"

#include "content/ads/TestAdsPanel.h"
#include "content/effects/Effects.h"
#include "content/freeplay/FreePlayScene.h"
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

  // Free play: the city, the player, the HUD and its controller.
  RegisterFreePlay(engine);

  // Real scene builders go above this line; the placeholders only fill the scenes still missing.
  RegisterPlaceholderScenes(engine);
}

}  // namespace content
