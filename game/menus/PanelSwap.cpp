/*
 * Instantiates menu panels by path and reaches the shared currency bar, loading cover, wallet
 * display and audio through singletons. Those singletons are looked up on every call, and a
 * missing one turns the call into a no-op.
 */
#include "game/menus/PanelSwap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/menus/EconomyHandler.h"
#include "game/state/AudioManager.h"

namespace game {

engine::GameObject* OpenPanel(std::string_view path) {
  const engine::Template t = engine::Resources::Load(path);
  if (!t) return nullptr;
  return engine::Instantiate(t);
}

engine::GameObject* SwapPanel(const engine::Component& handler, std::string_view path) {
  engine::GameObject* next = OpenPanel(path);
  // The old panel goes whether or not the next one loaded; a null result is the caller's only sign
  // of that.
  engine::Destroy(&handler.gameObject());
  return next;
}

void ClickSound(std::string_view name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

void ShowCurrencyBar(bool shown) {
  EconomyHandler* economy = EconomyHandler::Instance();
  if (!economy) return;
  if (engine::GameObject* bar = economy->currencyMain.get()) bar->SetActive(shown);
}

void ShowLoading(bool shown) {
  EconomyHandler* economy = EconomyHandler::Instance();
  if (!economy) return;
  if (engine::GameObject* cover = economy->loading.get()) cover->SetActive(shown);
}

void RefreshWallet() {
  if (EconomyHandler* economy = EconomyHandler::Instance()) economy->UpdateCashStatus();
}

}  // namespace game
