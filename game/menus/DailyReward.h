#pragma once
// Seven daily rewards, claimed one at a time with a wait between claims (a rewarded video skips
// the wait). Each slot has three looks: to be claimed, not ready, claimed. Progress is "Day",
// "FirstDay" and "LastRewarded" in the store.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/menus/ClockTicks.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One store write of a day's reward, in the order they are made.
struct RewardWrite {
  enum class Kind { Cash, Weapon, Vehicle, Outfit };
  Kind kind;
  int value;  // cash amount or item index
};
inline constexpr int kDailyRewardDays = 7;
// Empty outside 0..6.
std::span<const RewardWrite> DailyRewardOf(int day);

// "05h 03m 07s" for 5 h 3 min 7 s; the seconds are the real remainder rounded, so they can read 60.
std::string DailyCountdown(float secondsLeft);

class DailyReward : public engine::Behaviour {
 public:
  // The most recently created panel.
  static DailyReward* instance();

  int secondsToWait = 10;
  bool canGetReward = true;
  std::vector<engine::Ref<engine::Button>> rewardButton;
  std::vector<engine::Ref<engine::GameObject>> toBeClaim;
  std::vector<engine::Ref<engine::GameObject>> notReady;
  std::vector<engine::Ref<engine::GameObject>> claimed;
  // The slot buttons' animations (empty where a slot has none).
  std::vector<engine::Ref<engine::Behaviour>> slotAnimation;
  engine::Ref<engine::Text> displayText;
  engine::Ref<engine::GameObject> adRewardPanel;
  engine::Ref<engine::GameObject> dialoguePanel;  // for the ad-not-loaded message
  uint64_t lastRewarded = 0;
  uint64_t difference = 0;
  uint64_t milisec = 0;
  float milisecToWait = 0;
  float secondsLeft = 0;
  // Where "now" comes from; the local wall clock unless a test sets another.
  TickClock clock = NowTicks;

  void Awake() override;
  void Start() override;
  void Update() override;

  void GetReward();
  void WatchVideoUnlockNextRewardOnAdBtn();
  void UnlockNextRewardOnAd();
  void Back();
  bool CanGetReward();

 private:
  void MarkClaimed(int slot);
  void Grant(int day);
};

}  // namespace game
