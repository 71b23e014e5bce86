/*
 * Ties the currency bar to the overlay's lifetime.
 */
#include "game/menus/BackBtnScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/menus/MenuAds.h"
#include "game/menus/PanelSwap.h"

namespace game {

void BackBtnScript::Start() { ShowCurrencyBar(false); }

// Destroying the overlay disables it too, so Close need not bring the bar back itself.
void BackBtnScript::OnDisable() { ShowCurrencyBar(true); }

void BackBtnScript::Close() {
  ClickSound(kBackSound);
  RequestInterstitial();
  engine::Destroy(&gameObject());
}

}  // namespace game
