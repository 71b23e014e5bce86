#pragma once
// The store of ad rewards: each tile pays out after its number of rewarded videos in a row. The
// counters live on the panel only, so leaving the store starts every tile again from 0.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

enum class StoreTile { CashF, CashL, GunF, GunL, Pack, HealthF, HealthL };
inline constexpr int kStoreTileCount = 7;

// What a tile needs and pays.
struct StoreTileRule {
  int videos = 0;
  const char* rewardLog = "";
  void (*grant)() = nullptr;
};
const StoreTileRule& RuleOf(StoreTile tile);

class StoreMenuListner : public engine::Behaviour {
 public:
  // Set on its first frame.
  static StoreMenuListner* Instance();

  engine::Ref<engine::GameObject> adRewardPanel;
  engine::Ref<engine::GameObject> dialoguePanel;  // for the ad-not-loaded message
  std::vector<engine::Ref<engine::GameObject>> panel;

  int counterCashF = 0, counterCashL = 0, counterGunF = 0, counterGunL = 0, counterPack = 0;
  int healthCounterF = 0, healthCounterL = 0;
  engine::Ref<engine::Text> counterCashFT, counterCashLT, counterGunFT, counterGunLT, counterPackT;
  engine::Ref<engine::Text> healthCounterFT, healthCounterLT;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void watchAdVideoCashReward();
  void watchAdVideoCashRewardL();
  void watchAdVideoGunRewardF();
  void watchAdVideoGunRewardL();
  void watchAdVideoPackReward();
  void watchAdVideoHealthReward();
  void watchAdVideoHealthRewardL();

  void RewardCash();
  void RewardCashL();
  void RewardGunF();
  void RewardGunL();
  void RewardPack();
  void HealthRewardF();
  void HealthRewardL();

  void ShowPanel(int panelNum);
  void Close();
  void Back();

  int& counter(StoreTile tile);
  engine::Ref<engine::Text>& counterText(StoreTile tile);

 private:
  void Step(StoreTile tile);
  void Watch(void (StoreMenuListner::*reward)());
};

}  // namespace game
