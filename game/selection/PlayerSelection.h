#pragma once
// The outfit panel: 52 items, each free, bought with cash or unlocked by videos, and the stored
// choice of the character it dresses. Opening it always starts from the default outfit and
// re-grants the free items; unlocks and video counters are permanent.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/selection/Custmization.h"
#include "game/selection/PlayerWatchAddCustmizationStruct.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The 33 items outside the free set: only these cost cash.
bool IsBuyableOutfitItem(int itemIndex);

class PlayerSelection : public engine::Behaviour {
 public:
  // The most recently created outfit panel; empty once it is gone.
  static PlayerSelection* Instance();

  std::vector<PlayerWatchAddCustmizationStruct> playerCustmization;
  int playerCustmizationIndex = 0;
  bool bPPref = false;
  bool bCShirt = false, bCPent = false, bCCaps = false, bCGlasses = false, bCShoes = false, bCGloves = false,
       bCBags = false, bCHairs = false;
  engine::Ref<engine::GameObject> adRewardPanel;
  engine::Ref<engine::Text> ingameCash;
  engine::Ref<engine::GameObject> watchAddBtn;
  engine::Ref<engine::Text> watchAddTxt;
  engine::Ref<engine::Button> buyButton, selecButton, tryThisButton, cashButton;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void getCustmizationIndex(int index);  // NOLINT(readability-identifier-naming)
  void BuyItemByCash();
  void WatchAdToUnlockCustmizations();
  void CustmizationRewardWatchVideo();
  void Play();
  void Back();

  // Sets the flag of one category and clears the other seven.
  void MarkChanged(OutfitCategory category);
  // Writes the model's current index under the key of the category changed last, when the
  // pressed item is unlocked.
  void StoreCurrentChoice();
  void RefreshLocks();
  // Shows the reward notice for 0.8 s of real time.
  void RewardPanel();

 private:
  bool Unlocked(int index) const;
  void ShowOwnedControls();
  engine::Coroutine PlaySequence();
};

}  // namespace game
