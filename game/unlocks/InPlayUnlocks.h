#pragma once
// The unlock panels of free play: weapons, vehicles and outfit items, each entry usable when the
// store holds it unlocked. A rewarded video makes a locked entry usable for the rest of the scene
// only: nothing here writes an unlock key, so the next scene's refresh shows it locked again.
// Game_Manager carries this as part of itself, so the panels' buttons call it as the controller.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "game/selection/PlayerWatchAddCustmizationStruct.h"
#include "game/unlocks/UnlockRecords.h"

namespace kit {
class EquipSlots;
}

namespace game {

class InPlayUnlocks {
 public:
  InPlayUnlocks() = default;
  InPlayUnlocks(const InPlayUnlocks&) = delete;
  InPlayUnlocks& operator=(const InPlayUnlocks&) = delete;

  std::vector<GunSeletionStruct> gunsCustmization;
  std::vector<VehiclesSelectionStruct> vehiclesCustmization;
  std::vector<PlayerWatchAddCustmizationStruct> playerCustmization;
  // Entries of the weapon panel; every opening leaves entry 0 as it is and hides the others.
  std::vector<engine::Ref<engine::GameObject>> weaponsPanel;
  int indexCurrent = 0;
  int vehicleIndex = 0;
  int playerCustmizationIndex = 0;

  void getGunsIndex(int index);  // NOLINT(readability-identifier-naming)
  void WatchAdToUnlockguns();
  void getVehicleIndex(int index);  // NOLINT(readability-identifier-naming)
  void WatchAdToUnlockVehicl();
  void getCustmizationIndex(int index);  // NOLINT(readability-identifier-naming)
  void WatchAdToUnlockCustmizations();

  // The rewards, run by the ads facade once a video was watched to the end.
  void GunsRewardWatchVideo();
  void VehicleRewardWatchVideo();
  void CustmizationRewardWatchVideo();

  // `openings` counts this one: every second opening shows an interstitial.
  void OnWeaponPanelOpened(int openings);

 protected:
  // The controller's start-up step: the three refreshes, and the weapon panel's openings followed
  // on the player's equip slots (none: the panel is never opened).
  void StartUnlockPanels(kit::EquipSlots* slots);
  void CheckBuyStatus();
  void CheckVehicleBuyStatus();
  void CheckCustmizationBuyStatus();

 private:
  // A reward may arrive after the scene that asked for it is gone: it then does nothing.
  template <typename F>
  auto WhileAlive(F f);
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  engine::Subscription panelOpened_;
};

}  // namespace game
