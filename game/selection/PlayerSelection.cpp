/*
 * Runs the outfit shop, where items are previewed on the model and stored only once unlocked. Two
 * numberings meet here: playerCustmizationIndex is the item's place on the panel, used for price,
 * lock and video count, while the model's currentIndex is its place within a category. MarkChanged
 * records which category was touched last, and Update uses that mark to store the choice and
 * refresh the locks each frame. Cash and watched videos both end by writing the item's unlock key.
 */
#include "game/selection/PlayerSelection.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/menus/MainMenuListener.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/AudioManager.h"
#include "game/state/DefaultUnlocks.h"
#include "game/state/PrefKeys.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<PlayerSelection>;
using engine::Prefs;

void SetShown(engine::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// The range comes from kOutfitItemCount, not from the panel's own list; items given by default are
// not for sale.
bool IsBuyableOutfitItem(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= kOutfitItemCount) return false;
  return std::find(kDefaultOutfitItems.begin(), kDefaultOutfitItems.end(), itemIndex) ==
         kDefaultOutfitItems.end();
}

PlayerSelection* PlayerSelection::Instance() { return Slot::Get(); }

void PlayerSelection::Awake() { Slot::ClaimLast(this); }

void PlayerSelection::Start() {
  // Lets Custmization::Change write certain choices at once; OnDisable takes this back.
  bPPref = true;
  // The remembered choices return to 0 when the panel starts, while the unlock keys are left
  // alone, so bought items stay owned.
  for (const char* key : {keys::Shirt, keys::Pents, keys::Caps, keys::Glasses, keys::Hairs, keys::Shoes,
                          keys::Gloves, keys::Bags})
    Prefs::SetInt(key, 0);
  // Written before RefreshLocks, so the default items show as unlocked from the start.
  for (int i : kDefaultOutfitItems) Prefs::SetInt(keys::UnlockedCustmization(i), 1);
  RefreshLocks();
}

void PlayerSelection::Update() {
  StoreCurrentChoice();
  RefreshLocks();
  // A negative index turns into a huge unsigned value and fails this test, so one comparison
  // covers both ends.
  if (watchAddTxt && static_cast<std::size_t>(playerCustmizationIndex) < playerCustmization.size()) {
    const auto& item = playerCustmization[static_cast<std::size_t>(playerCustmizationIndex)];
    watchAddTxt->text = std::to_string(Prefs::GetInt(keys::WatchAdCustmization(playerCustmizationIndex), 0)) +
                        "/" + std::to_string(item.watchAddToUnlockCustmization);
  }
}

void PlayerSelection::OnDisable() {
  engine::Log::Info("bPPref is off");
  bPPref = false;
}

bool PlayerSelection::Unlocked(int index) const {
  return Prefs::GetInt(keys::UnlockedCustmization(index), 0) == 1;
}

// Sets one flag and clears the other seven, so StoreCurrentChoice sees only the latest category.
void PlayerSelection::MarkChanged(OutfitCategory category) {
  bCShirt = category == OutfitCategory::Shirts;
  bCPent = category == OutfitCategory::Pents;
  bCCaps = category == OutfitCategory::Caps;
  bCGlasses = category == OutfitCategory::Glasses;
  bCShoes = category == OutfitCategory::Shoes;
  bCGloves = category == OutfitCategory::Gloves;
  bCBags = category == OutfitCategory::Bags;
  bCHairs = category == OutfitCategory::Hairs;
}

void PlayerSelection::StoreCurrentChoice() {
  // A locked item can be tried on the model but is not stored. The test uses the panel index and
  // the value written is the category index, so both must describe the same item when this runs.
  if (!Unlocked(playerCustmizationIndex)) return;
  Custmization* model = Custmization::Instance();
  if (!model) return;
  const int i = model->currentIndex;
  // Before the first change no flag is set and nothing is written.
  if (bCCaps) {
    Prefs::SetInt(keys::Caps, i);
    // Clearing hair here, and caps in the hair branch, keeps the pair exclusive;
    // Custmization::Start applies neither if both are above 0.
    Prefs::SetInt(keys::Hairs, 0);
  } else if (bCShirt) {
    Prefs::SetInt(keys::Shirt, i);
  } else if (bCPent) {
    Prefs::SetInt(keys::Pents, i);
  } else if (bCShoes) {
    Prefs::SetInt(keys::Shoes, i);
  } else if (bCGlasses) {
    Prefs::SetInt(keys::Glasses, i);
  } else if (bCGloves) {
    Prefs::SetInt(keys::Gloves, i);
  } else if (bCBags) {
    Prefs::SetInt(keys::Bags, i);
  } else if (bCHairs) {
    Prefs::SetInt(keys::Hairs, i);
    Prefs::SetInt(keys::Caps, 0);
  }
}

// Takes the locks from the store each time, so an unlock written anywhere shows up by the next
// Update.
void PlayerSelection::RefreshLocks() {
  for (std::size_t i = 0; i < playerCustmization.size(); ++i) {
    const bool unlocked = Unlocked(static_cast<int>(i));
    const auto& item = playerCustmization[i];
    if (item.playerCustmizationSt) {
      if (auto* button = item.playerCustmizationSt->GetComponent<engine::Button>())
        button->interactable = unlocked;
    }
    if (item.lockbtn) item.lockbtn->SetActive(!unlocked);
  }
}

// Selects an item rather than returning one: the purchase, the video count and the per-frame store
// all work on this index afterwards.
void PlayerSelection::getCustmizationIndex(int index) {
  playerCustmizationIndex = index;
  if (ingameCash && static_cast<std::size_t>(index) < playerCustmization.size())
    ingameCash->text = std::to_string(playerCustmization[static_cast<std::size_t>(index)].price);
  engine::Log::Info("Index is {}", index);
  // Only an item that is still locked offers a video.
  if (watchAddBtn) watchAddBtn->SetActive(Prefs::GetInt(keys::UnlockedCustmization(index), 0) != 1);
}

void PlayerSelection::ShowOwnedControls() {
  SetShown(buyButton.get(), false);
  SetShown(tryThisButton.get(), false);
  SetShown(cashButton.get(), false);
  SetShown(selecButton.get(), true);
}

void PlayerSelection::BuyItemByCash() {
  const int index = playerCustmizationIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= playerCustmization.size()) {
    engine::Log::Error("BuyItemByCash: item {} is not on the panel", index);
    return;
  }
  const int price = playerCustmization[static_cast<std::size_t>(index)].price;
  // Cash equal to the price is enough: 300 against 300 goes through and leaves 0, while 299 opens
  // the store.
  if (Prefs::GetInt(keys::TotalCash, 0) < price) {
    ClickSound(kSelectSound);
    OpenPanel("Menus/Store");  // on top: the outfit panel stays
    return;
  }
  RewardPanel();
  // Default items, and those outside the outfit range, leave here without being charged.
  if (!IsBuyableOutfitItem(index)) return;
  Prefs::SetInt(keys::TotalCash, Prefs::GetInt(keys::TotalCash, 0) - price);
  // The next Update finds the item unlocked and stores it as the worn choice.
  Prefs::SetInt(keys::UnlockedCustmization(index), 1);
  ShowOwnedControls();
}

void PlayerSelection::CustmizationRewardWatchVideo() {
  const int index = playerCustmizationIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= playerCustmization.size()) {
    engine::Log::Error("CustmizationRewardWatchVideo: item {} is not on the panel", index);
    return;
  }
  auto& item = playerCustmization[static_cast<std::size_t>(index)];
  // The count is kept per item in the store, so videos watched on earlier visits still count: with
  // 3 needed and 2 stored, this one unlocks.
  const int count = Prefs::GetInt(keys::WatchAdCustmization(index), 0) + 1;
  Prefs::SetInt(keys::WatchAdCustmization(index), count);
  const int needed = item.watchAddToUnlockCustmization;
  if (watchAddTxt) watchAddTxt->text = std::to_string(count) + "/" + std::to_string(needed);
  // Equality on purpose: a counter already past the number never unlocks.
  if (count == needed) {
    if (watchAddBtn) watchAddBtn->SetActive(false);
    if (item.playerCustmizationSt) {
      if (auto* button = item.playerCustmizationSt->GetComponent<engine::Button>())
        button->interactable = true;
    }
    if (item.lockbtn) item.lockbtn->SetActive(false);
    // Must be written before StoreCurrentChoice, which returns early for a locked item, and before
    // RefreshLocks, which would switch the button off and the lock back on.
    Prefs::SetInt(keys::UnlockedCustmization(index), 1);
    RewardPanel();
    ShowOwnedControls();
    StoreCurrentChoice();
  }
  RefreshLocks();
}

void PlayerSelection::WatchAdToUnlockCustmizations() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    engine::Log::Error("WatchAdToUnlockCustmizations: there is no ads facade");
    return;
  }
  // The facade calls back only when the video was watched to the end; by then the panel may be gone.
  ads->ShowRewardedAds([panel = engine::Ref<PlayerSelection>(this)] {
    // The video is credited to the item selected when the callback runs, as the index is read
    // there.
    if (PlayerSelection* p = panel.get()) p->CustmizationRewardWatchVideo();
  });
}

void PlayerSelection::Play() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop("mainmenu");
  // Goes up before the coroutine starts, so the loading screen covers the whole wait.
  ShowLoading(true);
  StartCoroutine(PlaySequence());
}

// After 3 s the ad is requested ahead of the scene load; with no ads manager the load goes on
// without it. The panel running this coroutine is destroyed last.
engine::Coroutine PlayerSelection::PlaySequence() {
  co_await engine::WaitForSeconds{3};
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
  engine::SceneManager::LoadScene("RivexGamePlay");
  engine::Destroy(&gameObject());
}

void PlayerSelection::Back() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/ModeMenu");
  MainMenuListener::RandomPanels();
}

void PlayerSelection::RewardPanel() {
  // Without a reward panel the unlock still goes through, only with no flash.
  if (adRewardPanel) StartCoroutine(RewardFlash(adRewardPanel));
}

}  // namespace game
