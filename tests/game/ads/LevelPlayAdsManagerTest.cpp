// Network B's adapter in the real game: its handlers, the missing key, banners and impressions.

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/game/ads/AdsGame.h"

namespace ads_test {
namespace {

using kit::ads::AdStep;

// Each impression gives one platform-wide event with all its details. A known ad unit adds three
// revenue events, in the order unit, format, total. An unknown one such as "offerwall" stops after
// the first, hence the expected counts of 4 and 1.
TEST(LevelPlayAdapter, ImpressionsReportPerAdUnit) {
  const struct {
    const char* adUnit;
    const char* unitEvent;  // null: only the platform-wide event
    const char* formatEvent;
  } cases[] = {
      {"banner", "ad_impression_IS_Banner", "all_ad_impression_Banner"},
      {"interstitial", "ad_impression_IS_inter", "all_ad_impression_Inter"},
      {"rewarded_video", "ad_impression_IS_Rewarded", "all_ad_impression_Rewarded"},
      {"offerwall", nullptr, nullptr},
  };
  AdsGame g(FilledOptions({.bannerA = 0, .bannerB = 0}));
  g.Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adUnit);
    // The event list grows over the whole game, so its length is noted first and that many entries
    // are cut from the copy afterwards. Index 0 is then the first event of this impression.
    const std::size_t before = g.game.services().analytics().Events().size();
    kit::ads::ImpressionData data;
    data.adNetwork = "sim_house";
    data.instanceName = "House";
    data.adUnit = c.adUnit;
    data.revenue = 0.25;
    g.networkB().OnImpressionDataReady.Invoke(data);
    auto all = g.game.services().analytics().Events();
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_EQ(all.size(), c.unitEvent ? 4u : 1u);
    EXPECT_EQ(all[0].name, "ad_impression");
    const std::vector<kit::AnalyticsParameter> expected{
        {"ad_platform", "ironSource"}, {"ad_source", "sim_house"}, {"ad_unit_name", "House"},
        {"ad_format", c.adUnit},       {"currency", "USD"},        {"value", 0.25}};
    // The comparison covers the order of the parameters as well as their names and values.
    EXPECT_EQ(all[0].parameters, expected);
    if (!c.unitEvent) continue;
    EXPECT_EQ(all[1].name, c.unitEvent);
    EXPECT_EQ(all[2].name, c.formatEvent);
    EXPECT_EQ(all[3].name, "all_ad_impression");
    const std::vector<kit::AnalyticsParameter> revenue{{"value", 0.25}, {"currency", "USD"}};
    EXPECT_EQ(all[3].parameters, revenue);
  }
  const std::size_t before = g.game.services().analytics().Events().size();
  g.levelPlay().ImpressionSuccessEvent(nullptr);
  EXPECT_EQ(g.game.services().analytics().Events().size(), before);
}

// Adds up the listeners on the network's whole event table: 2 general, 7 rewarded, 7 interstitial
// and 6 banner events, 22 in all. An event added to the table has to be added here too, or a
// handler left behind on it goes unnoticed.
std::size_t ListenersOn(kit::ads::MediationSim& n) {
  const auto& rv = n.rewardedVideo;
  const auto& is = n.interstitial;
  const auto& b = n.banner;
  return n.OnSdkInitializationCompleted.listenerCount() + n.OnImpressionDataReady.listenerCount() +
         rv.OnAdReady.listenerCount() + rv.OnAdLoadFailed.listenerCount() + rv.OnAdOpened.listenerCount() +
         rv.OnAdClosed.listenerCount() + rv.OnAdShowFailed.listenerCount() + rv.OnAdRewarded.listenerCount() +
         rv.OnAdClicked.listenerCount() + is.OnAdReady.listenerCount() + is.OnAdLoadFailed.listenerCount() +
         is.OnAdOpened.listenerCount() + is.OnAdClicked.listenerCount() +
         is.OnAdShowSucceeded.listenerCount() + is.OnAdShowFailed.listenerCount() +
         is.OnAdClosed.listenerCount() + b.OnAdLoaded.listenerCount() + b.OnAdLoadFailed.listenerCount() +
         b.OnAdClicked.listenerCount() + b.OnAdScreenPresented.listenerCount() +
         b.OnAdScreenDismissed.listenerCount() + b.OnAdLeftApplication.listenerCount();
}

TEST(LevelPlayAdapter, HandlersAreRegisteredOnceAndRemovedWithTheAdapter) {
  AdsGame g;
  g.Step();
  // Listeners that are not the adapter's are counted once at the start, so the later checks hold
  // however many there are.
  const std::size_t others = ListenersOn(g.networkB()) - g.levelPlay().handlersRegistered();
  EXPECT_EQ(g.levelPlay().handlersRegistered(), 22u);  // one per event of the network's table
  // Switching the component off and on must not register its handlers a second time, which would
  // make every event count twice.
  g.levelPlay().SetEnabled(false);
  g.levelPlay().SetEnabled(true);
  EXPECT_EQ(ListenersOn(g.networkB()), others + 22u);
  engine::Destroy(&g.levelPlay().gameObject());
  // Destruction takes effect as frames run, so the handlers are counted only after stepping.
  g.Step(2);
  EXPECT_EQ(ListenersOn(g.networkB()), others);
}

TEST(LevelPlayAdapter, WithoutAKeyNothingLoadsNothingIsReadyAndTheBannerFallsBack) {
  AdsGame g(FilledOptions({.a = 0, .bannerA = 0}));
  g.game.h().StepGameSeconds(1);
  // The key is removed early in start-up, after the config is there but before the network is
  // started with it.
  g.loader().adsConfigAndroid->LevelPlayKey.clear();
  g.PastStartUp();
  EXPECT_FALSE(g.levelPlay().isInterstitialLoaded());
  EXPECT_FALSE(g.levelPlay().isRewardedLoaded());
  EXPECT_FALSE(g.networkB().IsInterstitialReady());
  int called = 0;
  g.levelPlay().ShowRewardedAd([&](bool) { ++called; });
  g.levelPlay().ShowInterstitialAd();
  g.Step(3);
  // The callback is not called at all, not even with false, so a caller cannot count on an answer
  // when the network has no key.
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(g.networkB().showing());
  EXPECT_FALSE(g.networkB().bannerLoaded());
  EXPECT_TRUE(g.inHouse().BannerInHouse->shown());
}

TEST(LevelPlayAdapter, BannerTypeNoneLogsDestroysAndLoadsNothing) {
  AdsGame g(FilledOptions({.bannerA = 0}));
  g.PastStartUp();
  ASSERT_TRUE(g.networkB().bannerLoaded());  // network A's banners failed: B's is up
  g.ads().Banner = game::BannerType::None;
  g.game.log().Clear();
  g.levelPlay().ShowBanner();
  g.Seconds(0.5);
  // The request is logged once even though the type is None. The banner that was up is destroyed,
  // and since no load fails, nothing triggers the in-house fallback.
  EXPECT_EQ(g.game.log().Count("pelda => Requsting LevelPlay Banner"), 1);
  EXPECT_FALSE(g.networkB().bannerLoaded());
  EXPECT_FALSE(g.inHouse().BannerInHouse->shown());
}

TEST(LevelPlayAdapter, InterstitialCloseReloadsBringsTheBannerBackAndRestoresGameSpeed) {
  AdsGame g(FilledOptions({.a = 0}));
  // Queued before start-up because the script goes with the next ad loaded, and start-up loads the
  // interstitial shown here. Network A has no full-screen ads, so ShowAds comes to this network.
  g.networkB().ScriptNext(AdFormat::Interstitial, {.show = {AdStep::Open, AdStep::Close}});
  g.PastStartUp();
  ASSERT_TRUE(g.levelPlay().isInterstitialLoaded());
  g.game.h().SetTimeScale(0.5f);
  g.game.log().Clear();
  g.ads().ShowAds();
  g.Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // the network pauses the game while it shows
  g.Seconds(0.2);
  EXPECT_EQ(g.EventCount("IS_Inter_Shown"), 1);
  EXPECT_EQ(g.EventCount("IS_Inter_End"), 1);
  // The speed goes back to 1, not to the 0.5 set before the show: closing sets normal speed rather
  // than a remembered one.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(g.Logged("pelda => Requsting Admob First Banner"));
  // The reload comes about a second after the close; with the 0.2 s above, 1.4 s have passed by
  // the check.
  g.Seconds(1.2);
  EXPECT_TRUE(g.levelPlay().isInterstitialLoaded());
}

}  // namespace
}  // namespace ads_test
