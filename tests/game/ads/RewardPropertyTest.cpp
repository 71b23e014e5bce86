// Random event orders of both networks' full-screen ads, through the facade, in the real game:
// the reward action runs exactly once per earned reward and never without one, and game speed
// is 1 after every ad whose close or failure reloads.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTesting.h"
#include "kit/ads_sdk/AdTypes.h"
#include "tests/game/ads/AdsGame.h"

namespace ads_test {
namespace {

using kit::ads::AdStep;
using Steps = std::vector<AdStep>;

constexpr int kOrders = 10000;

const std::vector<Steps>& RewardedOrders() {
  static const std::vector<Steps> orders{
      {AdStep::Open, AdStep::Impression, AdStep::Paid, AdStep::Reward, AdStep::Close},  // before the close
      {AdStep::Open, AdStep::Close, AdStep::Reward},                                    // after the close
      {AdStep::Open, AdStep::Reward, AdStep::Reward, AdStep::Close},                    // twice
      {AdStep::Open, AdStep::Reward, AdStep::Close, AdStep::Reward},  // twice, around the close
      {AdStep::Open, AdStep::Impression, AdStep::Close},              // never
      {AdStep::FailToShow},
  };
  return orders;
}

const std::vector<Steps>& InterstitialOrders() {
  static const std::vector<Steps> orders{
      {AdStep::Open, AdStep::Impression, AdStep::Paid, AdStep::Close},
      {AdStep::Open, AdStep::Click, AdStep::Close},
      {AdStep::FailToShow},
  };
  return orders;
}

bool Earns(const Steps& s) { return std::find(s.begin(), s.end(), AdStep::Reward) != s.end(); }

std::string Describe(const Steps& s) {
  std::ostringstream out;
  for (AdStep step : s) out << kit::ads::StepName(step) << ' ';
  return out.str();
}

TEST(RewardProperty, RandomEventOrdersOfBothNetworks) {
  GameFixtureOptions o = FilledOptions();
  o.frameTime = 0.1;  // the virtual clock: fewer frames per reload wait, same rules
  AdsGame g(o);
  std::mt19937 random(20261225);
  const auto pick = [&](const std::vector<Steps>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };

  // slot: network (0 = A, 1 = B) x format (0 = interstitial, 1 = rewarded). The ad ready in a slot
  // carries the order queued before its load; the next order waits for the slot's next load.
  struct Slot {
    Steps ready, next;
  };
  std::array<std::array<Slot, 2>, 2> slots;
  const AdFormat formats[2] = {AdFormat::Interstitial, AdFormat::Rewarded};
  const auto network = [&](int n) -> kit::ads::SimulatedNetwork& {
    if (n == 0) return g.networkA();
    return g.networkB();
  };
  for (int n = 0; n < 2; ++n)
    for (int f = 0; f < 2; ++f) {
      Slot& slot = slots[n][f];
      const auto& orders = f == 1 ? RewardedOrders() : InterstitialOrders();
      slot.ready = pick(orders);
      slot.next = pick(orders);
      network(n).ScriptNext(formats[f], {.show = slot.ready});
      network(n).ScriptNext(formats[f], {.show = slot.next});
    }
  g.PastStartUp();

  const auto ready = [&](int n, int f) {
    if (n == 0) return f == 1 ? g.admob().RewardedLoaded : g.admob().isInterstitialLoaded();
    return f == 1 ? g.levelPlay().isRewardedLoaded() : g.levelPlay().isInterstitialLoaded();
  };
  const float speeds[] = {0, 0.5f, 1};
  int paid = 0;
  int earned = 0;
  for (int i = 0; i < kOrders; ++i) {
    const int n = std::uniform_int_distribution<int>(0, 1)(random);
    const int f = std::uniform_int_distribution<int>(0, 1)(random);
    Slot& slot = slots[n][f];
    const Steps order = slot.ready;
    SCOPED_TRACE(::testing::Message() << "order " << i << ": network "
                                      << "AB"[n] << (f ? " rewarded " : " interstitial ") << Describe(order));
    ASSERT_TRUE(ready(n, f));
    g.game.h().SetTimeScale(speeds[std::uniform_int_distribution<int>(0, 2)(random)]);

    const int paidBefore = paid;
    if (f == 1) {
      g.ads().rewarded_value = n == 0 ? "A" : "I";
      g.ads().ShowRewardedAds([&] { ++paid; });
    } else {
      g.ads().interstitial_value = n == 0 ? "A" : "I";
      g.ads().ShowAds();
    }
    g.Step(static_cast<int>(order.size()) + 2);  // one event per frame
    const int expected = f == 1 && Earns(order) ? 1 : 0;
    earned += expected;
    ASSERT_EQ(paid - paidBefore, expected);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_FALSE(network(n).showing());
    if (g.game.h().Find("PopupOk")) {
      ASSERT_TRUE(engine::uitest::ClickButton("PopupOk").ok);  // "Attention": the failed show
    }

    // The reload one second later takes the queued order; queue the one after it.
    ASSERT_TRUE(g.game.h().StepUntil([&] { return ready(n, f); }, 40));
    slot.ready = slot.next;
    slot.next = pick(f == 1 ? RewardedOrders() : InterstitialOrders());
    network(n).ScriptNext(formats[f], {.show = slot.next});
    ASSERT_EQ(paid, earned);
  }
  EXPECT_GT(earned, kOrders / 8);
}

}  // namespace
}  // namespace ads_test
