/*
 * Checks the daily reward panel against a clock the test controls, from the tick arithmetic up to
 * the full seven-day series. The panel's state lives in Prefs: FirstDay, Day as the number of
 * claims made, and LastRewarded as the tick count of the last claim, written as text. Each frame
 * the panel compares the clock with that stamp and either offers the next reward or shows the time
 * left. The tests therefore move the clock, step once, and only then read the panel.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "MenuTestSupport.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/menus/ClockTicks.h"
#include "game/menus/DailyReward.h"

using game::DailyReward;
using menus_test::Click;
using menus_test::TextOf;
using testing_support::GameFixture;

namespace {

TEST(DailyRewardClock, TicksCountFromYearOneInLocalTime) {
  const auto epoch = std::chrono::system_clock::time_point{};
  const uint64_t t0 = game::LocalTicks(epoch);
  const uint64_t t1 = game::LocalTicks(epoch + std::chrono::hours(24 * 365));
  // A tick is 100 ns, so there are 10,000,000 in a second; the local offset is in both values and
  // cancels out.
  EXPECT_EQ(t1 - t0, 24ULL * 365 * 3600 * 10000000);
  // Whatever the zone, the epoch's local time is within a day of its ticks.
  EXPECT_LT(t0 > game::kUnixEpochTicks ? t0 - game::kUnixEpochTicks : game::kUnixEpochTicks - t0,
            24ULL * 3600 * 10000000);
}

TEST(DailyRewardClock, CountdownReadsHoursMinutesSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Hours and minutes are cut while seconds are rounded without a carry, so 59.6 reads as 60s in
  // minute 0 and 125.2 as 2 minutes 5 seconds.
  const Case cases[] = {{5 * 3600 + 3 * 60 + 7, "05h 03m 07s"},
                        {0, "00h 00m 00s"},
                        {59.6f, "00h 00m 60s"},
                        {86399, "23h 59m 59s"},
                        {36000, "10h 00m 00s"},
                        {125.2f, "00h 02m 05s"}};
  for (const Case& c : cases) EXPECT_EQ(game::DailyCountdown(c.seconds), c.text) << c.seconds;
}

class DailyRewardPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before the menu loads, so nothing there sees the machine's real time.
    game.SetNow(2026, 12, 24, 9, 0, 0);
    menus_test::ToMainMenu(game);
  }
  // Clicks the main menu's button, so the menu has to be showing; a panel opened earlier must be
  // closed with Back first. The returned pointer belongs to this opening, and tests fetch a new
  // one after reopening.
  DailyReward* Open() {
    Click("DailyRewardMenu");
    game.h().Step();
    return DailyReward::instance();
  }
  int Day() { return engine::Prefs::GetInt("Day"); }
  GameFixture game;
};

TEST_F(DailyRewardPanel, FirstOpeningPaysAtOnceThenCountsDown) {
  DailyReward* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("FirstDay"), 1);
  EXPECT_EQ(TextOf("DisplayText"), "Claim Today's Reward!");
  EXPECT_FALSE(menus_test::Shown(menus_test::kBarSettings)) << "opened from the main menu";
  EXPECT_TRUE(engine::uitest::IsShown("ToBeClaim"));
  Click("GetReward");
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 5000);
  EXPECT_EQ(Day(), 1);
  // The log names the reward by its index from zero, while Day has already moved on to 1.
  EXPECT_TRUE(game.log().Has("RewardCollected_Day_0"));
  EXPECT_EQ(engine::Prefs::GetString("LastRewarded"), std::to_string(panel->lastRewarded));
  // Less than one second's worth of ticks.
  EXPECT_LT(game::NowTicks() - panel->lastRewarded, 10000000ULL) << "stamped with the clock";
  // A day's wait, shown as a countdown that runs with the clock.
  EXPECT_NEAR(panel->secondsLeft, 24 * 3600, 1);
  EXPECT_EQ(TextOf("DisplayText"), "Reward in \"" + game::DailyCountdown(panel->secondsLeft) + "\"");
  // 24 h less 18 h 56 min 53 s leaves the 05h 03m 07s expected below.
  game.AdvanceClock(std::chrono::hours(18) + std::chrono::minutes(56) + std::chrono::seconds(53));
  game.h().Step();
  EXPECT_EQ(TextOf("DisplayText"), "Reward in \"05h 03m 07s\"");
  EXPECT_FALSE(panel->rewardButton[1]->interactable);
  EXPECT_FALSE(engine::uitest::WhyNotClickable("GetReward").empty());

  // Reopened: the claimed slot shows claimed.
  Click("Back");
  game.h().Step();
  EXPECT_TRUE(menus_test::Shown(menus_test::kBarSettings));
  panel = Open();
  EXPECT_TRUE(panel->claimed[0]->activeSelf());
  EXPECT_FALSE(panel->toBeClaim[0]->activeSelf());
  EXPECT_FALSE(panel->claimed[1]->activeSelf());
}

TEST_F(DailyRewardPanel, SevenDaysPayTheirTableAndThenTheSeriesIsOver) {
  struct Reward {
    int cash;
    std::vector<std::string> keys;
  };
  // Indexed by the value of Day before the claim. The fourth entry pays no cash, only unlocks.
  const Reward days[] = {
      {5000, {}},
      {6500, {}},
      {9500, {"Unlocked21", "Unlocked28", "Unlocked9"}},
      {0,
       {"UnlockedCustmization10", "UnlockedCustmization41", "UnlockedVehicle3", "Unlocked3", "Unlocked15"}},
      {12000, {"UnlockedCustmization16", "UnlockedCustmization17", "UnlockedCustmization30"}},
      {15000, {"UnlockedVehicle7", "UnlockedVehicle10", "UnlockedCustmization35", "UnlockedCustmization36"}},
      {20000, {"Unlocked23", "Unlocked32", "Unlocked43", "Unlocked47"}},
  };
  DailyReward* panel = Open();
  for (int d = 0; d < 7; ++d) {
    SCOPED_TRACE(d);
    const int cash = engine::Prefs::GetInt("TotalCash");
    // The keys have to be unset beforehand, or finding them at 1 after the claim would prove
    // nothing.
    for (const std::string& k : days[d].keys) EXPECT_EQ(engine::Prefs::GetInt(k), 0) << k;
    Click("GetReward");
    EXPECT_EQ(engine::Prefs::GetInt("TotalCash") - cash, days[d].cash);
    for (const std::string& k : days[d].keys) EXPECT_EQ(engine::Prefs::GetInt(k), 1) << k;
    EXPECT_EQ(Day(), d + 1);
    EXPECT_TRUE(panel->claimed[static_cast<size_t>(d)]->activeSelf());
    // An hour more than the wait, so the next reward is due. It also runs after the seventh claim,
    // so the refusal below is not due to the wait.
    game.AdvanceClock(std::chrono::hours(25));
    game.h().Step();
  }
  EXPECT_EQ(TextOf("DisplayText"), "You have claimed all rewards.");
  const int cash = engine::Prefs::GetInt("TotalCash");
  // Called directly, so the refusal is tested in the method itself and not in the button.
  panel->GetReward();
  game.h().Step();
  EXPECT_EQ(Day(), 7);
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), cash);
  EXPECT_EQ(TextOf("DisplayText"), "You have claimed all rewards.");
}

TEST_F(DailyRewardPanel, APressWithNothingDueGrantsNothing) {
  DailyReward* panel = Open();
  Click("GetReward");
  const std::string last = engine::Prefs::GetString("LastRewarded");
  game.AdvanceClock(std::chrono::hours(2));
  game.h().Step();
  panel->GetReward();
  game.h().Step();
  EXPECT_TRUE(engine::uitest::IsShown("AdRewardPanel")) << "the flash shows anyway";
  EXPECT_TRUE(panel->claimed[1]->activeSelf()) << "and the claimed look up to the current day";
  EXPECT_EQ(Day(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 5000);
  // The stamp is unchanged too, so a useless press does not start the 24 hours over.
  EXPECT_EQ(engine::Prefs::GetString("LastRewarded"), last);
}

TEST_F(DailyRewardPanel, ClockSetBackOrASkipVideoMakesTheRewardDue) {
  DailyReward* panel = Open();
  Click("GetReward");
  // The difference wraps as an unsigned number: a clock moved back reads as long ago.
  game.AdvanceClock(-std::chrono::hours(3));
  game.h().Step();
  // Three hours back is 108,000,000,000 ticks below the stamp; wrapped, that is close to 2 to the
  // power of 64, far more than a day's 864,000,000,000.
  EXPECT_TRUE(panel->canGetReward);
  EXPECT_TRUE(panel->rewardButton[1]->interactable);
  Click("GetReward");
  EXPECT_EQ(Day(), 2);

  game.h().Step();
  // The second claim was stamped with the moved-back clock, so the usual wait runs from there.
  EXPECT_FALSE(panel->canGetReward);
  panel->UnlockNextRewardOnAd();
  // The video does not touch the clock: it sets the stamp to 0, and the next frame sees a claim
  // made ages ago.
  EXPECT_EQ(engine::Prefs::GetString("LastRewarded"), "0");
  game.h().Step();
  EXPECT_TRUE(panel->canGetReward);
  EXPECT_TRUE(engine::uitest::IsShown("ToBeClaim"));
}

TEST_F(DailyRewardPanel, ADamagedLastClaimReadsAsDue) {
  // With a first visit and two claims on record, the panel has to read the stored stamp when it
  // opens.
  engine::Prefs::SetInt("FirstDay", 1);
  engine::Prefs::SetInt("Day", 2);
  // Among these are a date, a negative number and a number too large for 64 bits; each has to make
  // the reward due instead of blocking it.
  for (const char* bad : {"12/24/2026", "", "-5", "99999999999999999999999"}) {
    SCOPED_TRACE(bad);
    engine::Prefs::SetString("LastRewarded", bad);
    DailyReward* panel = Open();
    EXPECT_TRUE(panel->canGetReward);
    EXPECT_TRUE(panel->claimed[1]->activeSelf());
    EXPECT_TRUE(game.log().HasFragment("is not a tick count"));
    // Closed after each value, so that the next one is read by a fresh opening.
    Click("Back");
    game.h().Step();
  }
}

}  // namespace
