/*
 * Runs the store's rewarded-video tiles. A watch method hands its reward method to Watch, which
 * runs it once the video is earned; the reward method calls Step, which counts the video and pays
 * out when the tile's target is reached. Counter, text and rule are all looked up by StoreTile.
 * Payouts go to Wallet and Prefs, so they outlast the panel, unlike the progress towards them.
 */
#include "game/menus/StoreMenuListner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuAds.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"

namespace game {
namespace {

using Slot = engine::InstanceSlot<StoreMenuListner>;

constexpr int32_t kTileCash = 15000;
constexpr float kDialogueSeconds = 2.5f;

// Writing 1 again for an unlocked weapon changes nothing, so deals may overlap: 21, 26 and 5 are
// in both gun sets.
void Unlock(std::initializer_list<int> weapons) {
  for (int w : weapons) engine::Prefs::SetInt(keys::Unlocked(w), 1);
}

void GrantCash() { Wallet::AddCash(kTileCash); }
void GrantGunsF() { Unlock({21, 28, 26, 11, 5}); }
void GrantGunsL() { Unlock({21, 15, 26, 10, 5, 3}); }
void GrantPack() {
  Wallet::AddCash(kTileCash);
  Unlock({2, 4, 5, 15});
  for (int v : {10, 9}) engine::Prefs::SetInt(keys::UnlockedVehicle(v), 1);
  for (int o : {37, 48}) engine::Prefs::SetInt(keys::UnlockedCustmization(o), 1);
}
void GrantHealthF() { engine::Prefs::SetInt(keys::HealthDeal5, 1); }
void GrantHealthL() { engine::Prefs::SetInt(keys::HealthDeal6, 1); }

// Indexed by the enum's value, so the rows must keep StoreTile's order. GunL is 3, for example,
// and picks the Gun_6 row with its five videos.
constexpr std::array<StoreTileRule, kStoreTileCount> kRules = {{
    {3, "cash_deal_5  REVIEVED", &GrantCash},
    {5, "cash_deal_6  REVIEVED", &GrantCash},
    {3, "Gun_5  REVIEVED", &GrantGunsF},
    {5, "Gun_6  REVIEVED", &GrantGunsL},
    {6, "Pack_3  REVIEVED", &GrantPack},
    {3, "HealthPack_5  REVIEVED", &GrantHealthF},
    {6, "HealthPack_6  REVIEVED", &GrantHealthL},
}};

}  // namespace

const StoreTileRule& RuleOf(StoreTile tile) { return kRules[static_cast<size_t>(tile)]; }

StoreMenuListner* StoreMenuListner::Instance() { return Slot::Get(); }

int& StoreMenuListner::counter(StoreTile tile) {
  switch (tile) {
    case StoreTile::CashF: return counterCashF;
    case StoreTile::CashL: return counterCashL;
    case StoreTile::GunF: return counterGunF;
    case StoreTile::GunL: return counterGunL;
    case StoreTile::Pack: return counterPack;
    case StoreTile::HealthF: return healthCounterF;
    case StoreTile::HealthL: return healthCounterL;
  }
  // Reached only by a value outside the enum; a reference must still be returned.
  return counterCashF;
}

engine::Ref<engine::Text>& StoreMenuListner::counterText(StoreTile tile) {
  switch (tile) {
    case StoreTile::CashF: return counterCashFT;
    case StoreTile::CashL: return counterCashLT;
    case StoreTile::GunF: return counterGunFT;
    case StoreTile::GunL: return counterGunLT;
    case StoreTile::Pack: return counterPackT;
    case StoreTile::HealthF: return healthCounterFT;
    case StoreTile::HealthL: return healthCounterLT;
  }
  return counterCashFT;
}

void StoreMenuListner::Start() {
  ShowCurrencyBar(false);
  Slot::Set(this);
}

// Pairs with the hide in Start, so Close and Back need not restore the bar themselves.
void StoreMenuListner::OnDisable() { ShowCurrencyBar(true); }

void StoreMenuListner::OnDestroy() {
  // A newer store may already hold the slot; checking for this object keeps that one registered.
  if (Slot::Get() == this) Slot::Clear();
}

void StoreMenuListner::Step(StoreTile tile) {
  const StoreTileRule& rule = RuleOf(tile);
  // A reference, so the increment and the later reset change the panel's own counter.
  int& n = counter(tile);
  ++n;
  if (tile == StoreTile::CashF) engine::Log::Info("Reward is Ready");
  engine::Text* text = counterText(tile).get();
  if (text) text->text = std::to_string(n) + "/" + std::to_string(rule.videos);
  // On a three-video tile the first two calls stop here, showing 1/3 and 2/3. The third goes on to
  // pay, and its 3/3 is replaced by "Watch Ad" within the same call.
  if (n < rule.videos) return;
  StartCoroutine(RewardFlash(adRewardPanel));
  if (tile == StoreTile::CashF) engine::Log::Info("Reward Claimed");
  if (text) text->text = "Watch Ad";
  // Starts the next round, so the same tile can be earned repeatedly.
  n = 0;
  rule.grant();
  engine::Log::Info("{}", rule.rewardLog);
  RefreshWallet();
}

void StoreMenuListner::Watch(void (StoreMenuListner::*reward)()) {
  // The message does not end the call; the request below is still made.
  if (!RewardedReady())
    StartCoroutine(ShowDialogueFor(dialoguePanel, kAdNotLoadedMessage, kDialogueSeconds, MessageClock::Game));
  // Holds a Ref instead of a raw pointer because the store may be destroyed before the video ends;
  // the callback then does nothing.
  RequestRewarded([self = engine::Ref<StoreMenuListner>(this), reward] {
    if (StoreMenuListner* s = self.get()) (s->*reward)();
  });
}

void StoreMenuListner::watchAdVideoCashReward() { Watch(&StoreMenuListner::RewardCash); }
void StoreMenuListner::watchAdVideoCashRewardL() { Watch(&StoreMenuListner::RewardCashL); }
void StoreMenuListner::watchAdVideoGunRewardF() { Watch(&StoreMenuListner::RewardGunF); }
void StoreMenuListner::watchAdVideoGunRewardL() { Watch(&StoreMenuListner::RewardGunL); }
void StoreMenuListner::watchAdVideoPackReward() { Watch(&StoreMenuListner::RewardPack); }
void StoreMenuListner::watchAdVideoHealthReward() { Watch(&StoreMenuListner::HealthRewardF); }
void StoreMenuListner::watchAdVideoHealthRewardL() { Watch(&StoreMenuListner::HealthRewardL); }

void StoreMenuListner::RewardCash() { Step(StoreTile::CashF); }
void StoreMenuListner::RewardCashL() { Step(StoreTile::CashL); }
void StoreMenuListner::RewardGunF() { Step(StoreTile::GunF); }
void StoreMenuListner::RewardGunL() { Step(StoreTile::GunL); }
void StoreMenuListner::RewardPack() { Step(StoreTile::Pack); }
void StoreMenuListner::HealthRewardF() { Step(StoreTile::HealthF); }
void StoreMenuListner::HealthRewardL() { Step(StoreTile::HealthL); }

void StoreMenuListner::ShowPanel(int /*panelNum*/) {
  ClickSound(kSelectSound);
  for (auto& page : panel) {
    if (engine::GameObject* p = page.get()) p->SetActive(false);
  }
}

void StoreMenuListner::Close() {
  // Game time runs at normal speed again, whatever scale was in force while the store was open.
  engine::Time::SetTimeScale(1);
  ClickSound(kBackSound);
  RequestInterstitial();
  // Removes the store without opening another panel, whereas Back puts the main menu in its place.
  engine::Destroy(&gameObject());
}

void StoreMenuListner::Back() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/MainMenu");
}

}  // namespace game
