/*
 * Asks for an interstitial and quits after a fixed wait, or swaps back to the main menu.
 */
#include "game/menus/ExitMenuListener.h"

#include "engine/platform/Application.h"
#include "game/menus/MenuAds.h"
#include "game/menus/PanelSwap.h"
#include "game/state/Constants.h"

namespace game {

void ExitMenuListener::Yes() {
  RequestInterstitial();
  // The wait does not depend on the ad: the game quits after two real seconds whether or not one
  // was shown.
  StartCoroutine(QuitSoon());
}

engine::Coroutine ExitMenuListener::QuitSoon() {
  // Real time: an interstitial stops the game's clock while it shows.
  co_await engine::WaitForSecondsRealtime{2};
  engine::Application::Quit();
}

void ExitMenuListener::Decline() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/MainMenu");
}

void ExitMenuListener::MoreGames() {
  ClickSound(kSelectSound);
  engine::Application::OpenURL(Constants::link_MoreGames);
}

}  // namespace game
