/*
 * Helpers the mode and level panels call for messages, button locks, rewarded videos and coins.
 */
#include "game/modes/PanelSupport.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuAds.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"

namespace game {

void PanelMessage::Show(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& box,
                        std::string message) {
  // The owner stops what it started itself, so a PanelMessage should be used with the same owner
  // each time.
  if (running_) owner.StopCoroutine(running_);
  running_ = owner.StartCoroutine(
      ShowDialogueFor(box, std::move(message), kPanelMessageSeconds, MessageClock::Game));
}

void ApplyButtonLock(engine::Button* button, bool unlocked, std::initializer_list<int> lockChildren) {
  if (!button) return;
  button->interactable = unlocked;
  const engine::Transform& t = button->transform();
  for (int i : lockChildren) {
    // A child index the button does not have is skipped.
    if (engine::Transform* child = t.GetChild(i)) child->gameObject().SetActive(!unlocked);
  }
}

void WatchRewarded(std::function<void()> reward, const std::function<void()>& notReady) {
  if (!RewardedReady() && notReady) notReady();
  // Requested even after notReady ran. The reward is moved because it outlives this call.
  RequestRewarded(std::move(reward));
}

void PayFiveHundredGold() {
  AddToKey(keys::TotalGold, 500);
  RefreshWallet();
}

}  // namespace game
