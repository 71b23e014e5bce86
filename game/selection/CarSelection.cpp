/*
 * Drives a car shop panel with two indexes, Index for the car on show and OldIndex for the one to
 * hide. Browsing or picking sets both and calls ShowCar, which ends in LockState. LockState reads
 * the stored lock, sets the buttons and isBuy, and restarts the stat bars that FixedUpdate fills;
 * Buy then branches on isBuy. Locks, video counts, gold and the selected car are kept in Prefs, so
 * Start prepares those keys before the first ShowCar.
 */
#include "game/selection/CarSelection.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/AudioManager.h"
#include "game/state/PrefKeys.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<CarSelection>;
using engine::Prefs;

AudioManager* Audio() { return AudioManager::Instance(); }

void PlaySound(std::string_view name) {
  if (AudioManager* audio = Audio()) audio->Play(name);
}

void SetShown(engine::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

int RoundedGold(double gold) {
  // The default rounding mode is to nearest, ties to even.
  return static_cast<int>(std::nearbyint(gold));
}

CarSelection* CarSelection::Instance() { return Slot::Get(); }

void CarSelection::Awake() {
  // The store opens over the panel a second after "Not Enough Coins!", so the player can earn gold.
  RegisterInvokable("ShowStore", [] { OpenPanel("Menus/Store"); });
}

void CarSelection::Start() {
  Slot::ClaimLast(this);
  engine::Log::Info("Inventory Started ");
  _TotalGold = Prefs::GetInt(keys::TotalGold, 0);
  // Waits run on scaled time, so a scale left at 0 by an earlier screen would freeze the panel's
  // messages and its way into play.
  engine::Time::SetTimeScale(1);
  PrepareKeys();
  ShowCar();
}

void CarSelection::PrepareKeys() {
  // Car 0's key marks that the locks were written before; without this test every visit would lock
  // bought cars again.
  if (!Prefs::HasKey(keys::CarLock(0))) {
    // With 5 cars this writes keys 0 to 3. The last car gets no key and reads as locked through
    // the default 0 in LockState.
    for (int i = 0; i + 2 <= static_cast<int>(StoreElements.size()); ++i) Prefs::SetInt(keys::CarLock(i), 0);
    Prefs::SetInt(keys::CarLock(0), 1);
  }
  if (!Prefs::HasKey(keys::SelectedCar)) Prefs::SetInt(keys::SelectedCar, 0);
}

// Returns null when Index is outside the list. The pointer goes into StoreElements, so it must not
// be kept across a change of that vector.
_StoreElementProperties* CarSelection::Shown() {
  if (Index < 0 || static_cast<std::size_t>(Index) >= StoreElements.size()) return nullptr;
  return &StoreElements[static_cast<std::size_t>(Index)];
}

void CarSelection::ShowCar() {
  // Hiding comes before showing because both indexes can name the same car, as on the first frame
  // when both are 0; the other order would leave the stand empty.
  if (OldIndex >= 0 && static_cast<std::size_t>(OldIndex) < StoreElements.size()) {
    if (auto& old = StoreElements[static_cast<std::size_t>(OldIndex)]._Element) old->SetActive(false);
  }
  _StoreElementProperties* car = Shown();
  if (!car) {
    engine::Log::Error("CarSelection: there is no car {}", Index);
    return;
  }
  if (_NameText) _NameText->text = car->_Name;
  if (car->_Element) {
    car->_Element->SetActive(true);
    car->_Element->transform().SetPosition(carSpawnPosition);
  }
  LockState();
}

void CarSelection::LockState() {
  // Restarts the stat bars from empty, also when only the lock state is refreshed after a video.
  fillRatio = 0;
  _StoreElementProperties* car = Shown();
  if (!car) return;
  if (Prefs::GetInt(keys::CarLock(Index), 0) == 1) {
    if (_PriceTextGold) _PriceTextGold->text.clear();
    SetShown(btnBuyGold.get(), false);
    SetShown(btnSelect.get(), true);
    if (WatchVideoBtn) WatchVideoBtn->SetActive(false);
    // Tells Buy that the car is owned, so a press there selects it instead of charging for it.
    isBuy = false;
    return;
  }
  if (_PriceTextGold) _PriceTextGold->text = fmt::format("{}", car->_PriceGold);
  SetShown(btnBuyGold.get(), true);
  SetShown(btnSelect.get(), false);
  isBuy = true;
  if (WatchVideoBtn) WatchVideoBtn->SetActive(true);
  if (WatchVideoText) {
    WatchVideoText->text = std::to_string(Prefs::GetInt(keys::WatchLock(Index), 0)) + "/" +
                           std::to_string(car->_AdsToUnlock) + "     TRY THIS CAR  ";
  }
}

void CarSelection::FixedUpdate() {
  // The ratio gains 2 per second of fixed time, so the bars are full after half a second. A car
  // with Handling 0.8 shows 0.4 after 0.25 s; the clamp then holds the bar at 0.8.
  fillRatio += 2.0f * engine::Time::fixedDeltaTime();
  const float f = std::clamp(fillRatio, 0.0f, 1.0f);
  if (const _StoreElementProperties* car = Shown()) {
    if (acceleration) acceleration->SetFillAmount(f * car->Acceleration);
    if (handling) handling->SetFillAmount(f * car->Handling);
    if (topSpeed) topSpeed->SetFillAmount(f * car->Topspeed);
  }
  // The pointer handlers only set the flag, so the interface hides or returns at the next fixed
  // step.
  if (uI) uI->SetActive(!screenTouched);
}

void CarSelection::Browse(int step) {
  if (AudioManager* audio = Audio()) {
    audio->Stop("shownextcar");
    audio->Play("shownextcar");
  }
  if (spawnParticle) {
    if (auto* effect = spawnParticle->GetComponent<engine::ParticleEffect>()) effect->Play();
  }
  OldIndex = Index;
  const int count = static_cast<int>(StoreElements.size());
  // Wraps at both ends. The added count is needed because % keeps the sign: with 5 cars, stepping
  // back from 0 gives -1, then 4. An empty list is skipped, as it would divide by zero.
  if (count > 0) Index = ((Index + step) % count + count) % count;
  ShowCar();
}

void CarSelection::Next() { Browse(1); }
void CarSelection::Previous() { Browse(-1); }

void CarSelection::ShowGun(int n) {
  PlaySound("selectbtn");
  OldIndex = Index;
  // The index is taken as given, without wrapping. Outside the list, ShowCar hides the old car,
  // logs an error and shows none.
  Index = n;
  ShowCar();
}

void CarSelection::Buy() {
  if (!isBuy) {
    Prefs::SetInt(keys::SelectedCar, Index);
    return;
  }
  _StoreElementProperties* car = Shown();
  if (!car) return;
  // The balance is read again because gold may have been earned since Start.
  _TotalGold = Prefs::GetInt(keys::TotalGold, 0);
  if (_TotalGold >= car->_PriceGold) {
    PlaySound("shownextcar");
    _TotalGold -= car->_PriceGold;
    // The store holds whole gold: a remainder of 2.5 is saved as 2, and 3.5 as 4.
    Prefs::SetInt(keys::TotalGold, RoundedGold(_TotalGold));
    Prefs::SetInt(keys::CarLock(Index), 1);
    Prefs::SetInt(keys::ACarUnLocked, 1);
    ShowCar();
    // Ends the countdown of an earlier message, which could otherwise close the new one too soon.
    StopAllCoroutines();
    ShowDialogue("Purchased Sucessfully");
    RefreshWallet();
    return;
  }
  StopAllCoroutines();
  ShowDialogue("Not Enough Coins!");
  // The name must match the one registered in Awake.
  Invoke("ShowStore", 1.0f);
}

void CarSelection::Play() {
  PlaySound("next");
  Prefs::SetInt(keys::SelectedCar, Index);
  StartCoroutine(PlaySequence());
}

// Holds the loading screen for 6 s in all. The next panel opens before the loading screen goes,
// and the object running this coroutine is destroyed last.
engine::Coroutine CarSelection::PlaySequence() {
  ShowLoading(true);
  co_await engine::WaitForSeconds{2};
  co_await engine::WaitForSeconds{4};
  OpenPanel("Menus/ModeMenu");
  ShowLoading(false);
  engine::Destroy(&gameObject());
}

void CarSelection::BackToMenu() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/MainMenu");
}

void CarSelection::CarRewardWatchVideo() {
  _StoreElementProperties* car = Shown();
  if (!car) return;
  const int count = Prefs::GetInt(keys::WatchLock(Index), 0) + 1;
  Prefs::SetInt(keys::WatchLock(Index), count);
  // The count is stored per car and carries over between visits: with 3 videos needed and 2
  // stored, this one unlocks the car.
  if (count >= car->_AdsToUnlock) {
    Prefs::SetInt(keys::CarLock(Index), 1);
    Prefs::SetInt(keys::ACarUnLocked, 1);
    PlaySound("shownextcar");
    ShowDialogue("Congratulation you have unlocked " + car->_Name);
  }
  // Runs after the unlock is written, so the buttons switch to the owned state, or the counter
  // text moves on.
  LockState();
}

void CarSelection::AddCashWatchVideo() {
  StopAllCoroutines();
  ShowDialogue("Watch to Get Cash");
}

void CarSelection::AdnotReadyDialoge() { ShowDialogue(kAdNotLoadedMessage); }

void CarSelection::PointerDown() { screenTouched = true; }
void CarSelection::PointerUP() { screenTouched = false; }

void CarSelection::TryFreeWithVideo(int n) { Prefs::SetInt(keys::PrimaryWeapon(n), 1); }

// The text is copied into a string because the coroutine outlives the call, while the view may
// point at a temporary such as the unlock message.
void CarSelection::ShowDialogue(std::string_view message) {
  if (_DialoguePanel)
    StartCoroutine(
        ShowDialogueFor(_DialoguePanel, std::string(message), dialogueSeconds, MessageClock::Game));
}

}  // namespace game
