/*
 * Drives three lists of panel entries, where an entry's position is also the suffix of its store
 * key. StartUnlockPanels sets buttons and locks from the store and subscribes to openings of the
 * weapon panel. After that a tap records an index, the matching WatchAd method asks for a video,
 * and the reward opens the entry whose index is current when it arrives. Rewards change only the
 * objects on screen, apart from a watch counter for weapons kept in the store.
 */
#include "game/unlocks/InPlayUnlocks.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/state/PrefKeys.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/ItemSlot.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Prefs;

// A missing key reads as 0, and any value other than 1 also counts as locked.
bool StoredOne(const std::string& key) { return Prefs::GetInt(key, 0) == 1; }

// An entry's button and lock sign: usable entries take taps, locked ones show the lock.
void ShowUsable(GameObject* button, GameObject* lock, bool usable) {
  if (button) {
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = usable;
  }
  if (lock) lock->SetActive(!usable);
}

// Weapon buttons carry an item slot besides the button, so CheckBuyStatus and the gun reward set
// both; a button without a slot is left alone.
void SetSlotUsable(GameObject* button, bool usable) {
  if (!button) return;
  if (auto* slot = button->GetComponent<kit::ItemSlot>()) slot->SetEnabled(usable);
}

// Bounds-checked lookup: with 3 entries, -1 and 3 are logged and give null. The pointer leads into
// the vector, so it must not be kept across a resize.
template <typename Record>
Record* Entry(std::vector<Record>& list, int index, const char* operation) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    return &list[static_cast<std::size_t>(index)];
  engine::Log::Error("{}: entry {} is not on the panel", operation, index);
  return nullptr;
}

void AskForVideo(const char* operation, std::function<void()> reward) {
  // Without a facade the reward is dropped, not granted.
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    engine::Log::Error("{}: there is no ads facade", operation);
    return;
  }
  ads->ShowRewardedAds(std::move(reward));
}

}  // namespace

// The callback holds a raw this, so it tests the weak pointer first: alive_ dies with the object,
// lock() then gives null and the member is not called.
template <typename F>
auto InPlayUnlocks::WhileAlive(F f) {
  return [alive = std::weak_ptr<char>(alive_), this, f] {
    if (alive.lock()) (this->*f)();
  };
}

void InPlayUnlocks::StartUnlockPanels(kit::EquipSlots* slots) {
  CheckBuyStatus();
  CheckVehicleBuyStatus();
  CheckCustmizationBuyStatus();
  // The listener captures this, so its subscription is held in a member of the same object rather
  // than dropped here.
  if (slots)
    panelOpened_ = slots->onWeaponPanelOpened.AddScopedListener([this](int n) { OnWeaponPanelOpened(n); });
}

void InPlayUnlocks::CheckBuyStatus() {
  for (std::size_t i = 0; i < gunsCustmization.size(); ++i) {
    const bool usable = StoredOne(keys::Unlocked(static_cast<int>(i)));
    const GunSeletionStruct& e = gunsCustmization[i];
    SetSlotUsable(e.guns.get(), usable);
    ShowUsable(e.guns.get(), e.gunLockedBtn.get(), usable);
  }
}

void InPlayUnlocks::CheckVehicleBuyStatus() {
  for (std::size_t i = 0; i < vehiclesCustmization.size(); ++i) {
    const VehiclesSelectionStruct& e = vehiclesCustmization[i];
    ShowUsable(e.vehicle.get(), e.lockedButton.get(), StoredOne(keys::UnlockedVehicle(static_cast<int>(i))));
  }
}

void InPlayUnlocks::CheckCustmizationBuyStatus() {
  for (std::size_t i = 0; i < playerCustmization.size(); ++i) {
    const PlayerWatchAddCustmizationStruct& e = playerCustmization[i];
    ShowUsable(e.playerCustmizationSt.get(), e.lockbtn.get(),
               StoredOne(keys::UnlockedCustmization(static_cast<int>(i))));
  }
}

void InPlayUnlocks::getGunsIndex(int index) {
  indexCurrent = index;
  engine::Log::Info("{}", index);
}

void InPlayUnlocks::WatchAdToUnlockguns() {
  AskForVideo("WatchAdToUnlockguns", WhileAlive(&InPlayUnlocks::GunsRewardWatchVideo));
}

void InPlayUnlocks::getVehicleIndex(int index) {
  vehicleIndex = index;
  engine::Log::Info("Index is {}", index);
}

void InPlayUnlocks::WatchAdToUnlockVehicl() {
  AskForVideo("WatchAdToUnlockVehicl", WhileAlive(&InPlayUnlocks::VehicleRewardWatchVideo));
}

void InPlayUnlocks::getCustmizationIndex(int index) { playerCustmizationIndex = index; }

void InPlayUnlocks::WatchAdToUnlockCustmizations() {
  AskForVideo("WatchAdToUnlockCustmizations", WhileAlive(&InPlayUnlocks::CustmizationRewardWatchVideo));
}

void InPlayUnlocks::GunsRewardWatchVideo() {
  // Counted first, as the video was watched whatever the entry turns out to be.
  const std::string counter = keys::WatchAd(indexCurrent);
  Prefs::SetInt(counter, Prefs::GetInt(counter, 0) + 1);
  GunSeletionStruct* e = Entry(gunsCustmization, indexCurrent, "GunsRewardWatchVideo");
  if (!e) return;
  SetSlotUsable(e->guns.get(), true);
  ShowUsable(e->guns.get(), e->gunLockedBtn.get(), true);
  engine::Log::Info("Gun is {}", indexCurrent);
}

// No counter is stored here, unlike for weapons: only the button and lock sign change.
void InPlayUnlocks::VehicleRewardWatchVideo() {
  if (VehiclesSelectionStruct* e = Entry(vehiclesCustmization, vehicleIndex, "VehicleRewardWatchVideo"))
    ShowUsable(e->vehicle.get(), e->lockedButton.get(), true);
}

void InPlayUnlocks::CustmizationRewardWatchVideo() {
  if (auto* e = Entry(playerCustmization, playerCustmizationIndex, "CustmizationRewardWatchVideo"))
    ShowUsable(e->playerCustmizationSt.get(), e->lockbtn.get(), true);
}

void InPlayUnlocks::OnWeaponPanelOpened(int openings) {
  // For openings 1, 2, 3, 4 the ad is asked for at 2 and 4; the hiding below runs on every
  // opening.
  if (openings % 2 == 0) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
  }
  for (std::size_t i = 1; i < weaponsPanel.size(); ++i) {
    if (weaponsPanel[i]) weaponsPanel[i]->SetActive(false);
  }
}

}  // namespace game
