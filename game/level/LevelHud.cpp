/*
 * Passes the level's requests on to the HudMenuListener plugged into listener. The calls go
 * through one helper that logs an error naming the call when no HUD is plugged in, so such a level
 * logs and carries on.
 */
#include "game/level/LevelHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "game/hud/HudMenuListener.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<LevelHud>;

// Returns null after logging, so a caller has to test the result before using it.
HudMenuListener* Hud(const engine::Ref<HudMenuListener>& listener, const char* call) {
  if (!listener) engine::Log::Error(std::string("LevelHud.") + call + ": no HUD to drive");
  return listener.get();
}
}  // namespace

LevelHud* LevelHud::Instance() { return Slot::Get(); }

void LevelHud::Awake() { Slot::ClaimLast(this); }

void LevelHud::HideUI() {
  if (HudMenuListener* hud = Hud(listener, "HideUI")) hud->HideUI();
}

void LevelHud::ShowUI() {
  if (HudMenuListener* hud = Hud(listener, "ShowUI")) hud->ShowUI();
}

void LevelHud::ShowLoading(bool on) {
  HudMenuListener* hud = Hud(listener, "ShowLoading");
  // A HUD without a loading image is accepted silently, unlike a missing HUD.
  if (hud && hud->loadingImg) hud->loadingImg->gameObject().SetActive(on);
}

void LevelHud::ResetCar() {
  if (HudMenuListener* hud = Hud(listener, "ResetCar")) hud->ResetCar();
}

void LevelHud::PauseScene() {
  if (HudMenuListener* hud = Hud(listener, "PauseScene")) hud->PauseScene();
}

void LevelHud::EnablePause() {
  if (HudMenuListener* hud = Hud(listener, "EnablePause")) hud->EnablePause();
}

}  // namespace game
