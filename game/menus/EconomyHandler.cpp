/*
 * Copies the wallet's balances to the currency bar and shows messages for other menu code, which
 * reaches this object through Instance. The slot is filled in Start and emptied in OnDestroy, so
 * callers can get null before and after. Balances are read from Wallet each time and not cached
 * here.
 */
#include "game/menus/EconomyHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/Wallet.h"

namespace game {

using Slot = engine::InstanceSlot<EconomyHandler>;

EconomyHandler* EconomyHandler::Instance() { return Slot::Get(); }

void EconomyHandler::Start() {
  Slot::Set(this);
  UpdateCashStatus();
}

void EconomyHandler::Update() { UpdateCashStatus(); }

void EconomyHandler::OnDestroy() {
  // Another handler may have taken the slot since; clearing it then would hide the live one.
  if (Slot::Get() == this) Slot::Clear();
}

void EconomyHandler::UpdateCashStatus() {
  const std::string gold = std::to_string(Wallet::Gold());
  const std::string cash = std::to_string(Wallet::Cash());
  // Written only on change, so the bar's text layout is kept between frames.
  if (engine::Text* t = totalGold.get(); t && t->text != gold) t->text = gold;
  // The text on screen is itself the record of the last value shown.
  if (engine::Text* t = totalCash.get(); t && t->text != cash) t->text = cash;
}

void EconomyHandler::Reward500Gold() {
  Wallet::AddGold(500);
  ShowDialogue("Congratulations, You recieved 500 Gold");
  // Shows the new balance now instead of on the next Update.
  UpdateCashStatus();
}

void EconomyHandler::WatchVideoBtn() { ClickSound(kSelectSound); }

void EconomyHandler::Settings() {
  ClickSound(kSelectSound);
  OpenPanel("Menus/SettingsMenu");
}

void EconomyHandler::ShowDialogue(const std::string& msg) {
  StartCoroutine(ShowDialogueFor(dialoguePanel, msg, 0.0f, MessageClock::Game));
}

}  // namespace game
