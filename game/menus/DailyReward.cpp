/*
 * Runs the daily reward panel from two stored values: Day, the index of the next slot to claim,
 * and LastRewarded, the tick count of the last claim. Start loads them and Update compares the
 * clock with lastRewarded each frame to open or lock the current slot. GetReward pays the day's
 * table entry, then moves both values on, which starts the next wait. A rewarded video sets
 * LastRewarded back to 0, which makes the next reward due at once.
 */
#include "game/menus/DailyReward.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuAds.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"

namespace game {
namespace {

using Slot = engine::InstanceSlot<DailyReward>;
using K = RewardWrite::Kind;

constexpr RewardWrite kDay0[] = {{K::Cash, 5000}};
constexpr RewardWrite kDay1[] = {{K::Cash, 6500}};
constexpr RewardWrite kDay2[] = {{K::Cash, 9500}, {K::Weapon, 21}, {K::Weapon, 28}, {K::Weapon, 9}};
constexpr RewardWrite kDay3[] = {
    {K::Outfit, 10}, {K::Outfit, 41}, {K::Vehicle, 3}, {K::Weapon, 3}, {K::Weapon, 15}};
constexpr RewardWrite kDay4[] = {{K::Weapon, 21}, {K::Weapon, 28}, {K::Outfit, 16},
                                 {K::Outfit, 17}, {K::Outfit, 30}, {K::Cash, 12000}};
constexpr RewardWrite kDay5[] = {{K::Cash, 15000}, {K::Vehicle, 7}, {K::Vehicle, 10}, {K::Outfit, 16},
                                 {K::Outfit, 17},  {K::Outfit, 30}, {K::Outfit, 35},  {K::Outfit, 36}};
constexpr RewardWrite kDay6[] = {{K::Cash, 20000}, {K::Weapon, 23}, {K::Weapon, 32}, {K::Weapon, 43},
                                 {K::Weapon, 47},  {K::Outfit, 16}, {K::Outfit, 17}, {K::Outfit, 30},
                                 {K::Outfit, 35},  {K::Outfit, 36}};
// Indexed by day. The entries are views of the static arrays above, so the spans handed out stay
// valid for the whole run.
constexpr std::span<const RewardWrite> kDays[kDailyRewardDays] = {kDay0, kDay1, kDay2, kDay3,
                                                                  kDay4, kDay5, kDay6};

constexpr float kDialogueSeconds = 2.5f;

// Gives null for an index outside the list as well as for an empty reference, so the slot lists
// may be shorter than seven and callers need just one check.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

void Show(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool shown) {
  if (engine::GameObject* go = At(list, i)) go->SetActive(shown);
}

uint64_t ParseTicks(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "12x" stops before the end, and an empty text or one too
  // large for 64 bits sets ec.
  if (ec != std::errc() || ptr != end) {
    // A damaged entry must not lock the player out: it reads as "due now".
    engine::Log::Error("DailyReward: LastRewarded '{}' is not a tick count; the reward is due", text);
    return 0;
  }
  return value;
}

}  // namespace

std::span<const RewardWrite> DailyRewardOf(int day) {
  if (day < 0 || day >= kDailyRewardDays) return {};
  return kDays[day];
}

// Takes whole hours off first, then whole minutes, and rounds what is left. 3725.4 s gives 1 h, a
// rest of 125.4 s, 2 min and 5 s. With 59.6 s the minutes stay 0 and the seconds round to 60.
std::string DailyCountdown(float secondsLeft) {
  const int hours = static_cast<int>(secondsLeft) / 3600;
  float rest = secondsLeft - static_cast<float>(hours * 3600);
  const int minutes = static_cast<int>(rest) / 60;
  const long seconds = std::lround(std::fmod(rest, 60.0f));
  return fmt::format("{:02}h {:02}m {:02}s", hours, minutes, seconds);
}

DailyReward* DailyReward::instance() { return Slot::Get(); }

void DailyReward::Awake() { Slot::ClaimLast(this); }

// Refreshes the timing fields as well as giving the answer; Update shows secondsLeft right after
// the call. With a wait of 10 s and a claim 4 s ago, difference is 40,000,000 ticks, milisec is
// 4000 and secondsLeft is 6, so the reward is not due. At exactly 0 it is still not due.
bool DailyReward::CanGetReward() {
  difference = clock() - lastRewarded;
  milisec = difference / 10000;
  milisecToWait = static_cast<float>(secondsToWait) * 1000.0f;
  secondsLeft = (milisecToWait - static_cast<float>(milisec)) / 1000.0f;
  return secondsLeft < 0;
}

void DailyReward::Start() {
  if (engine::GameObject* flash = adRewardPanel.get()) flash->SetActive(false);
  if (Constants::isInMainMenu) ShowCurrencyBar(false);
  if (engine::Prefs::GetInt(keys::FirstDay, 0) != 0) {
    const int day = engine::Prefs::GetInt(keys::Day, 0);
    // Day counts the claimed slots: a stored 3 marks slots 0, 1 and 2.
    for (int i = 0; i < day; ++i) MarkClaimed(i);
  } else {
    // On the first run a last claim at tick 0 lies so far back that the first reward is due at
    // once.
    engine::Prefs::SetString(keys::LastRewarded, "0");
    engine::Prefs::SetInt(keys::FirstDay, 1);
  }
  lastRewarded = ParseTicks(engine::Prefs::GetString(keys::LastRewarded));
  canGetReward = CanGetReward();
  // With nothing to claim, a panel opened from outside the main menu gives way to it; one opened
  // from the main menu stays and shows the countdown.
  if (!canGetReward && !Constants::isInMainMenu) SwapPanel(*this, "Menus/MainMenu");
}

void DailyReward::Update() {
  // Read from the store each frame, so a claim moves the panel to the next slot without further
  // signalling. After the last claim it is 7, which the checks against 6 below treat as finished.
  const int d = engine::Prefs::GetInt(keys::Day, 0);
  canGetReward = CanGetReward();
  engine::Text* status = displayText.get();
  if (status) status->text = "Claim Today's Reward!";
  if (canGetReward && d <= 6) {
    if (engine::Button* b = At(rewardButton, d)) b->interactable = true;
    Show(toBeClaim, d, true);
    Show(notReady, d, false);
    Show(claimed, d, false);
    if (engine::Behaviour* anim = At(slotAnimation, d)) anim->SetEnabled(true);
    return;
  }
  if (d <= 6) {
    if (engine::Button* b = At(rewardButton, d)) b->interactable = false;
  }
  if (status)
    status->text =
        d > 6 ? "You have claimed all rewards." : "Reward in \"" + DailyCountdown(secondsLeft) + "\"";
}

void DailyReward::MarkClaimed(int slot) {
  if (engine::Behaviour* anim = At(slotAnimation, slot)) anim->SetEnabled(false);
  Show(claimed, slot, true);
  Show(notReady, slot, false);
  Show(toBeClaim, slot, false);
}

void DailyReward::Grant(int day) {
  // Unlocks are written as flags, so an item listed on several days, such as outfit 16, is simply
  // set to 1 again.
  for (const RewardWrite& w : DailyRewardOf(day)) {
    switch (w.kind) {
      case K::Cash: Wallet::AddCash(w.value); break;
      case K::Weapon: engine::Prefs::SetInt(keys::Unlocked(w.value), 1); break;
      case K::Vehicle: engine::Prefs::SetInt(keys::UnlockedVehicle(w.value), 1); break;
      case K::Outfit: engine::Prefs::SetInt(keys::UnlockedCustmization(w.value), 1); break;
    }
  }
}

void DailyReward::GetReward() {
  const int d = engine::Prefs::GetInt(keys::Day, 0);
  StartCoroutine(RewardFlash(adRewardPanel));
  for (int i = 0; i <= d; ++i) MarkClaimed(i);
  if (engine::Button* b = At(rewardButton, d)) b->SetEnabled(false);
  if (engine::Behaviour* anim = At(slotAnimation, d)) engine::Destroy(anim);
  if (!canGetReward || d >= 7) return;
  engine::Log::Info("RewardCollected_Day_{}", d);
  Grant(d);
  engine::Prefs::SetInt(keys::Day, d + 1);
  // Kept in the field for CanGetReward, which does not read the store, and saved below for the
  // next time the panel opens.
  lastRewarded = clock();
  engine::Prefs::SetString(keys::LastRewarded, std::to_string(lastRewarded));
  // Holds until the next Update works it out again, so a second call in the same frame pays
  // nothing.
  canGetReward = false;
  RefreshWallet();
}

void DailyReward::WatchVideoUnlockNextRewardOnAdBtn() {
  if (!RewardedReady())
    StartCoroutine(ShowDialogueFor(dialoguePanel, kAdNotLoadedMessage, kDialogueSeconds, MessageClock::Game));
  // Requested whether or not an ad was ready; the check above only decides on the message. The
  // callback may run after the panel is gone, hence the Ref.
  RequestRewarded([self = engine::Ref<DailyReward>(this)] {
    if (DailyReward* panel = self.get()) {
      panel->UnlockNextRewardOnAd();
    } else {
      // The panel closed while the video played: the skip is still the player's.
      engine::Prefs::SetString(keys::LastRewarded, "0");
    }
  });
}

void DailyReward::UnlockNextRewardOnAd() {
  // Both copies are reset: the field makes the running panel unlock on its next Update, and the
  // store keeps the skip if the panel closes before the claim.
  engine::Prefs::SetString(keys::LastRewarded, "0");
  lastRewarded = 0;
}

void DailyReward::Back() {
  ClickSound(kBackSound);
  OpenPanel("Menus/MainMenu");
  ShowCurrencyBar(true);
  engine::Destroy(&gameObject());
}

}  // namespace game
