/*
 * Tests the store's reward tiles, each of which pays after its own number of watched videos.
 * Reward methods are mostly called directly, standing for a finished video, and the outcome is
 * read from the tile's caption, the log and Prefs. The counters live in the open panel and start
 * over with a new one, while what was won stays in Prefs. The remaining tests cover closing the
 * store and asking for a video when none is loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/menus/StoreMenuListner.h"

using game::StoreMenuListner;
using game::StoreTile;
using menus_test::Click;
using menus_test::TextOf;
using testing_support::GameFixture;

namespace {

// The result is null if the click failed, because an assertion inside Click only leaves Click. The
// pointer is good until the store closes.
StoreMenuListner* OpenStore() {
  Click("MainMenu(Clone)/Screen/Store");
  return StoreMenuListner::Instance();
}

struct TileCase {
  StoreTile tile;
  // A member pointer lets one loop drive all the tiles through their separate reward methods.
  void (StoreMenuListner::*reward)();
  const char* button;
  int videos;
  const char* log;
  int cash;                       // paid into "TotalCash"
  std::vector<std::string> keys;  // written 1
};

// Each video adds one; the last one of the run pays, logs and starts the tile again.
TEST(Store, EachTilePaysAfterItsRunOfVideos) {
  const TileCase cases[] = {
      {StoreTile::CashF,
       &StoreMenuListner::RewardCash,
       "watchAdVideoCashReward",
       3,
       "cash_deal_5  REVIEVED",
       15000,
       {}},
      {StoreTile::CashL,
       &StoreMenuListner::RewardCashL,
       "watchAdVideoCashRewardL",
       5,
       "cash_deal_6  REVIEVED",
       15000,
       {}},
      {StoreTile::GunF,
       &StoreMenuListner::RewardGunF,
       "watchAdVideoGunRewardF",
       3,
       "Gun_5  REVIEVED",
       0,
       {"Unlocked21", "Unlocked28", "Unlocked26", "Unlocked11", "Unlocked5"}},
      {StoreTile::GunL,
       &StoreMenuListner::RewardGunL,
       "watchAdVideoGunRewardL",
       5,
       "Gun_6  REVIEVED",
       0,
       {"Unlocked21", "Unlocked15", "Unlocked26", "Unlocked10", "Unlocked5", "Unlocked3"}},
      {StoreTile::Pack,
       &StoreMenuListner::RewardPack,
       "watchAdVideoPackReward",
       6,
       "Pack_3  REVIEVED",
       15000,
       {"Unlocked2", "Unlocked4", "Unlocked5", "Unlocked15", "UnlockedVehicle10", "UnlockedVehicle9",
        "UnlockedCustmization37", "UnlockedCustmization48"}},
      {StoreTile::HealthF,
       &StoreMenuListner::HealthRewardF,
       "watchAdVideoHealthReward",
       3,
       "HealthPack_5  REVIEVED",
       0,
       {"healthdeal5"}},
      {StoreTile::HealthL,
       &StoreMenuListner::HealthRewardL,
       "watchAdVideoHealthRewardL",
       6,
       "HealthPack_6  REVIEVED",
       0,
       {"healthdeal6"}},
  };
  GameFixture game;
  menus_test::ToMainMenu(game);
  StoreMenuListner* store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(menus_test::Shown(menus_test::kBarSettings));
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.button);
    // One game serves all the tiles and cash builds up, so each tile is judged by the difference:
    // the second cash tile starts from 15000 and ends at 30000.
    const int cashBefore = engine::Prefs::GetInt("TotalCash");
    EXPECT_EQ(game::RuleOf(c.tile).videos, c.videos);
    // Stops one video short of the payment. For a tile of 3 the captions read 1/3 and 2/3, and the
    // call after the loop pays and resets the caption to Watch Ad.
    for (int i = 1; i < c.videos; ++i) {
      (store->*c.reward)();
      EXPECT_EQ(TextOf(c.button), std::to_string(i) + "/" + std::to_string(c.videos));
    }
    // Together with the zero keys below, this shows that nothing is handed out early; each tile
    // has its own log text, so earlier tiles don't disturb it.
    EXPECT_FALSE(game.log().Has(c.log));
    for (const std::string& k : c.keys) EXPECT_EQ(engine::Prefs::GetInt(k), 0) << k;
    (store->*c.reward)();
    EXPECT_EQ(TextOf(c.button), "Watch Ad");
    EXPECT_EQ(store->counter(c.tile), 0);
    EXPECT_TRUE(game.log().Has(c.log));
    EXPECT_EQ(engine::Prefs::GetInt("TotalCash") - cashBefore, c.cash);
    for (const std::string& k : c.keys) EXPECT_EQ(engine::Prefs::GetInt(k), 1) << k;
    game.h().Step();
    EXPECT_TRUE(engine::uitest::IsShown("AdRewardPanel"));
    // Lets the reward flash end, so that the panel seen for the next tile belongs to that tile.
    game.h().StepSeconds(0.9);
    // Keys that belong to another tile only: weapons that both weapon tiles give are checked there.
    for (const std::string& k : c.keys) engine::Prefs::SetInt(k, 0);
  }
}

TEST(Store, CountersStartAgainWhenTheStoreIsReopened) {
  GameFixture game;
  menus_test::ToMainMenu(game);
  StoreMenuListner* store = OpenStore();
  store->RewardCash();
  // Two of the three videos, so one more would pay if the count outlived the panel.
  store->RewardCash();
  EXPECT_TRUE(game.log().Has("Reward is Ready"));
  EXPECT_EQ(TextOf("watchAdVideoCashReward"), "2/3");
  Click("Close");
  game.h().Step();
  EXPECT_EQ(StoreMenuListner::Instance(), nullptr);
  EXPECT_EQ(game.h().Find("Store(Clone)"), nullptr);
  EXPECT_TRUE(menus_test::Shown(menus_test::kBarSettings));
  EXPECT_NE(game.h().Find("MainMenu(Clone)"), nullptr) << "the store was an overlay";
  game.h().StepGameSeconds(0.4);  // the store button's debounce

  // Fetched again because the earlier pointer belongs to the closed store.
  store = OpenStore();
  // A newly opened tile shows its count from zero, unlike one that has just paid, which reads
  // Watch Ad.
  EXPECT_EQ(TextOf("watchAdVideoCashReward"), "0/3");
  // The third video overall but the first for this panel, so neither the claim nor the cash may
  // appear.
  store->RewardCash();
  EXPECT_EQ(TextOf("watchAdVideoCashReward"), "1/3");
  EXPECT_FALSE(game.log().Has("Reward Claimed"));
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 0);
}

TEST(Store, AHealthTileWonTwiceStaysOne) {
  GameFixture game;
  menus_test::ToMainMenu(game);
  StoreMenuListner* store = OpenStore();
  // Six videos are two full runs of three. The log shows two payments while the key stays 1, so
  // the win is written as a flag and not added up.
  for (int i = 0; i < 6; ++i) store->HealthRewardF();
  EXPECT_EQ(engine::Prefs::GetInt("healthdeal5"), 1);
  EXPECT_EQ(game.log().Count("HealthPack_5  REVIEVED"), 2);
}

TEST(Store, CloseRestoresGameSpeedAndAVideoWithoutAnAdSaysSo) {
  GameFixture game;
  menus_test::ToMainMenu(game);
  OpenStore();
  Click("watchAdVideoPackReward");
  EXPECT_TRUE(menus_test::Shown("Store(Clone)/Screen/DialoguePanel"));
  // A request that finds no ad must not count as a watched video.
  EXPECT_EQ(TextOf("watchAdVideoPackReward"), "0/6");
  // Stops the game first, so that the speed of 1 read afterwards must have been set by Close.
  game.h().SetTimeScale(0);
  Click("Close");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
