// The ads facade in the real game: network order strings, the shared guard, remote values,
// memory classes, banner refresh and the app-open rules.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/state/Constants.h"
#include "tests/game/ads/AdsGame.h"
#include "tests/support/LoopbackServer.h"

namespace ads_test {
namespace {

std::string PopupText(std::string_view name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("<no ") + std::string(name) + ">";
}

struct OrderCase {
  const char* order;
  double fillA, fillB;
  bool expectA, expectB;  // which network's ad is on screen afterwards
  int unknown;            // "Unknown ad network" lines, each with the in-house fallback
  bool noAds;             // "No ads available." logged
};

// The order string is walked letter by letter: "A" is network A, "I" is network B, and the first
// one with an ad ready shows it. An unknown letter logs a line, counts "Inter_Failed" and shows
// the in-house ad. For "IA" with fills 1 and 0, network B has nothing, so A shows. For "AX" the
// walk does not end at A's ad, so the fallback for X runs as well.
TEST(AdsFacade, InterstitialOrderStringPicksNetworksAndFallsBack) {
  const OrderCase cases[] = {
      {"IA", 1, 1, false, true, 0, false},  // network B first
      {"IA", 1, 0, true, false, 0, false},  // B has nothing ready: A
      {"AX", 1, 1, true, false, 1, false},  // A shows, and the unknown letter's fallback runs as well
      {"", 1, 1, false, false, 0, true},
      {"IX", 0, 0, false, false, 1, true},  // fallback runs but serves nothing
      {"AI", 0, 0, false, false, 0, true},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string("order '") + c.order + "'");
    AdsGame g(FilledOptions({c.fillA, c.fillB}));
    g.PastStartUp();
    g.ads().interstitial_value = c.order;
    g.game.log().Clear();
    g.ads().ShowAds();
    g.Step(3);
    EXPECT_EQ(g.networkA().showing(), c.expectA);
    EXPECT_EQ(g.networkB().showing(), c.expectB);
    int unknownLines = 0;
    for (const auto& line : g.game.log().Lines())
      if (line.text.starts_with("Unknown ad network: ")) ++unknownLines;
    EXPECT_EQ(unknownLines, c.unknown);
    EXPECT_EQ(g.EventCount("Inter_Failed"), c.unknown);
    EXPECT_EQ(g.inHouse().InHouseAd->shown(), c.unknown > 0);
    EXPECT_EQ(g.Logged("No ads available."), c.noAds);
    // Nothing served leaves the app-open gate shut until the next reload.
    if (c.noAds && c.unknown == 0) {
      // The rows "" and "AI" get here. "IX" logs the same line, but its fallback ran, so the gate
      // is not checked for it.
      EXPECT_FALSE(g.admob().CanShowAppOpen);
    }
  }
}

TEST(AdsFacade, RewardedOtherLetterShowsTheMessageAndPaysNothing) {
  AdsGame g;
  g.PastStartUp();
  g.ads().rewarded_value = "Z";
  int paid = 0;
  // Both networks fill rewarded ads here, yet the answer is false, because readiness depends on
  // the networks the string names.
  EXPECT_FALSE(g.ads().IsRewardedReady());
  g.ads().ShowRewardedAds([&] { ++paid; });
  g.Step(3);
  EXPECT_TRUE(g.game.log().Has(engine::LogLevel::Error, "Unknown ad network: Z"));
  EXPECT_EQ(g.EventCount("Rewarded_Failed"), 1);
  EXPECT_EQ(PopupText("PopupTitle"), "Uh-Oh");
  EXPECT_EQ(PopupText("PopupMessage"), "Sorry, no ad is available at the moment. Please try again later.");
  EXPECT_TRUE(g.Logged("No ads available."));
  EXPECT_EQ(paid, 0);
}

TEST(AdsFacade, IsRewardedReadyFollowsTheOrderAndTheKillSwitch) {
  AdsGame g(FilledOptions({1, 0}));  // only network A fills
  g.PastStartUp();
  // Makes sure a loaded ad exists, so a false below comes from the order or the switch. With "I"
  // the question goes to the empty network B; "IA" gets past it to A.
  ASSERT_TRUE(g.admob().RewardedLoaded);
  const struct {
    const char* order;
    bool disable;
    bool ready;
  } cases[] = {
      {"AI", false, true}, {"I", false, false}, {"IA", false, true}, {"", false, false}, {"AI", true, false}};
  for (const auto& c : cases) {
    g.ads().rewarded_value = c.order;
    g.ads().Disable = c.disable;
    EXPECT_EQ(g.ads().IsRewardedReady(), c.ready) << c.order << " disable " << c.disable;
  }
  // Asking shows nothing.
  EXPECT_FALSE(g.networkA().showing());
}

TEST(AdsFacade, DisableMakesEveryShowASilentNoOp) {
  AdsGame g;
  g.PastStartUp();
  g.ads().Disable = true;
  g.game.log().Clear();
  int paid = 0;
  g.ads().ShowAds();
  g.ads().ShowRewardedAds([&] { ++paid; });
  g.ads().ShowBanner();
  g.ads().ShowNativeAd();
  g.ads().ShowAppOpenAd();
  g.Seconds(1);
  EXPECT_FALSE(g.networkA().showing());
  EXPECT_FALSE(g.networkB().showing());
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(g.Logged("No ads available."));
  EXPECT_FALSE(g.Logged("pelda => Requsting Admob First Banner"));
}

TEST(AdsFacade, BlankRemoteValuesBecomeTheDefaultOrder) {
  testing_support::LoopbackServer server([](const std::string&) {
    return testing_support::LoopbackServer::Reply{200, R"({"interstitial":"IA","rewarded":"  "})"};
  });
  GameFixtureOptions o = FilledOptions();
  kit::RemoteConfigSettings remote;
  remote.url = server.Url("/values");
  o.services.remoteConfig = remote;
  AdsGame g(o);
  // The interstitial value arriving marks the fetch as applied. From there the blank "rewarded"
  // value stays in place until the delayed check replaces it, while "IA" is left alone.
  ASSERT_TRUE(g.StepUntilAnswered([&] { return g.ads().interstitial_value == "IA"; }));
  EXPECT_TRUE(g.game.log().HasFragment("Remote => Remote data loaded and ready for use. Last fetch time "));
  EXPECT_EQ(g.ads().rewarded_value, "  ");  // the blank check waits 0.5 s of real time
  g.Seconds(0.6);
  EXPECT_EQ(g.ads().rewarded_value, "AI");
  EXPECT_EQ(g.ads().interstitial_value, "IA");
  EXPECT_TRUE(g.Logged("Remote => Rewarded Defualt Called"));
  EXPECT_FALSE(g.Logged("Remote => interstitial Defualt Called"));
}

TEST(AdsFacade, UnreachableRemoteConfigFallsBackToTheDefaultOrder) {
  GameFixtureOptions o = FilledOptions();
  kit::RemoteConfigSettings remote;
  remote.url = "http://127.0.0.1:9/values";  // nothing listens on the discard port
  remote.timeout = std::chrono::milliseconds(500);
  o.services.remoteConfig = remote;
  AdsGame g(o);
  // "X" differs from the default order, so finding "AI" later proves that the failure path wrote
  // it. The 500 ms timeout keeps that well inside the helper's ten-second limit.
  g.ads().interstitial_value = "X";
  ASSERT_TRUE(g.StepUntilAnswered([&] { return g.ads().interstitial_value == "AI"; }));
  EXPECT_TRUE(g.game.log().HasFragment("Remote => FetchComplete was unsuccessful\nLastFetchStatus: "));
  EXPECT_EQ(g.ads().rewarded_value, "AI");
}

// RAM_1024 needs 1500 MB, RAM_2048 needs 2500 and RAM_3072 needs 3500. The comparison includes the
// limit: 1500 MB passes, 1400 does not. None and the cast value 5 set no limit, so even 100 MB is
// enough.
TEST(AdsFacade, MemoryClassesPickTheThreshold) {
  const struct {
    int deviceMb;
    game::Ram memory;
    int needed;
    bool have;
  } cases[] = {
      {1400, game::Ram::RAM_1024, 1500, false}, {1500, game::Ram::RAM_1024, 1500, true},
      {2400, game::Ram::RAM_2048, 2500, false}, {3600, game::Ram::RAM_3072, 3500, true},
      {100, game::Ram::None, 0, true},          {100, static_cast<game::Ram>(5), 0, true},
  };
  AdsGame g;
  g.Step();
  for (const auto& c : cases) {
    engine::SystemInfo::Override({.systemMemorySize = c.deviceMb});
    // Zeroed so the threshold of the row before cannot pass for this row's.
    g.ads().deviceMemNeeded = 0;
    g.ads().Memory = c.memory;
    g.ads().GetRam();
    EXPECT_EQ(g.ads().deviceMem, c.deviceMb);
    EXPECT_EQ(g.ads().deviceMemNeeded, c.needed) << c.deviceMb;
    EXPECT_EQ(g.ads().HaveMemory(), c.have) << c.deviceMb;
  }
  // The override does not belong to this game; left in place, the last row's 100 MB would reach
  // the tests that follow.
  engine::SystemInfo::ClearOverrides();
}

TEST(AdsFacade, LowMemoryDeviceUsesLowUnitsAndNeverLoadsRewardedAds) {
  AdsGame g;
  engine::SystemInfo::Override({.systemMemorySize = 1400});  // read on the facade's first frame
  g.PastStartUp();
  // Clearing it here changes nothing for this game: HaveMemory goes by the figure read at
  // start-up.
  engine::SystemInfo::ClearOverrides();
  ASSERT_FALSE(g.ads().HaveMemory());
  ASSERT_TRUE(g.admob().interstitialAd);
  EXPECT_EQ(g.admob().interstitialAd->adUnitId(), g.loader().adsConfigAndroid->LowInterstitialID);
  ASSERT_TRUE(g.admob().bannerView);
  EXPECT_EQ(g.admob().bannerView->adUnitId(), g.loader().adsConfigAndroid->LowBanner);
  EXPECT_FALSE(g.admob().rewardedAd);
  EXPECT_FALSE(g.admob().RewardedLoaded);
  bool called = false;
  // The callback is not run at all, not even with false, so a caller cannot count on an answer on
  // such a device.
  g.admob().ShowRewardedAd([&](bool) { called = true; });
  g.Step(3);
  EXPECT_FALSE(called);
}

TEST(AdsFacade, BannerNoneRequestsNothingButStillRestartsTheRefresh) {
  AdsGame g;
  g.PastStartUp();
  // Start-up can leave a banner behind; with it gone, a bannerView found later could only come
  // from the calls below.
  g.admob().DestroyBanner();
  g.ads().Banner = game::BannerType::None;
  g.ads().isRefreshBanner = true;
  g.ads().bannerRefreshTime = 3;
  g.game.log().Clear();
  g.ads().ShowBanner();
  EXPECT_TRUE(g.Logged("Banner Refreshing"));
  EXPECT_FALSE(g.admob().bannerView);
  EXPECT_FLOAT_EQ(g.ads().timeLeft, 3);
  // The countdown is in game time: it stands still at game speed 0.
  g.game.h().SetTimeScale(0);
  g.Seconds(5);
  EXPECT_FALSE(g.Logged("Banner Refreshed.........."));
  g.game.h().SetTimeScale(1);
  // 3.1 s is just past the first interval of 3 s and well short of the second, so exactly one
  // refresh falls due.
  g.game.h().StepGameSeconds(3.1);
  EXPECT_EQ(g.game.log().Count("Banner Refreshed.........."), 1);
  EXPECT_FALSE(g.admob().bannerView);
  EXPECT_EQ(g.game.log().Count("Banner Refreshing"), 3);  // start, the restart inside, and after
}

TEST(AdsFacade, AppOpenIsNeverShownInTheFirstFiveSeconds) {
  AdsGame g;
  g.game.h().StepGameSeconds(2.5);  // the networks are initialised, "EnableAds" is still 0
  EXPECT_EQ(engine::Prefs::GetInt("EnableAds", -1), 0);
  // Losing and regaining focus plays a return to the app, the moment when an app-open ad would
  // show. While "EnableAds" is 0 that has no effect: neither a failure event nor the in-house ad.
  g.networkA().appStateNotifier().OnFocus(false);
  g.Step(2);
  g.networkA().appStateNotifier().OnFocus(true);
  g.Step(3);
  EXPECT_EQ(g.EventCount("AppOpen_Failed"), 0);
  EXPECT_FALSE(g.inHouse().AppOpen->shown());

  g.PastStartUp();
  EXPECT_EQ(engine::Prefs::GetInt("EnableAds", -1), 1);
  const int failedBefore = g.EventCount("AppOpen_Failed");  // start-up step 5 found none
  EXPECT_EQ(failedBefore, 1);
  // The failed attempt during start-up can leave this gate shut, so it is opened by hand. App-open
  // ads have a fill rate of 0 here, so the return to the app records one more failure and the
  // in-house slot takes over.
  g.admob().CanShowAppOpen = true;
  g.networkA().appStateNotifier().OnFocus(false);
  g.Step(2);
  g.networkA().appStateNotifier().OnFocus(true);
  g.Step(3);
  EXPECT_EQ(g.EventCount("AppOpen_Failed"), failedBefore + 1);
  EXPECT_TRUE(g.inHouse().AppOpen->shown());
}

TEST(AdsFacade, BannedCountries) {
  // Case does not matter, but the whole code must match: "r" does not count as "ru". An empty
  // country is not banned.
  for (const char* c : {"ru", "RU", "Cu", "ir", "kp", "sd", "sy", "ua"})
    EXPECT_TRUE(game::AdsManager::IsAdBannedCountry(c)) << c;
  for (const char* c : {"", "us", "ukr", "r", "de"})
    EXPECT_FALSE(game::AdsManager::IsAdBannedCountry(c)) << c;
}

TEST(AdsFacade, LoadAdPutsGameSpeedBackAndReloadsWhatIsMissing) {
  AdsGame g;
  g.PastStartUp();
  g.admob().interstitialAd.reset();
  g.game.h().SetTimeScale(0);
  g.ads().LoadAd();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // The speed comes back within the call, the reload comes later: not yet at 0.5 s, under way by
  // 1.1 s. Shutting the gate here shows that the delayed part is also what opens it again.
  g.admob().CanShowAppOpen = false;
  g.Seconds(0.5);
  EXPECT_FALSE(g.admob().interstitialAd);
  g.Seconds(0.6);
  EXPECT_TRUE(g.admob().CanShowAppOpen);
  g.Step(2);
  EXPECT_TRUE(g.admob().isInterstitialLoaded());
}

TEST(AdsFacade, StorePagesAndPrivacyPolicyOpenOnlyConfiguredAddresses) {
  AdsGame g;
  g.Step();
  game::Constants::link_RateUs = "https://store.example.org/store/apps/details?id=old";
  game::Constants::link_PrivacyPolicy.clear();
  // The list may already hold entries, so the checks count from here. RateUs and MoreGames open
  // the same page, with the "old" id replaced by the configured PackageName.
  const std::size_t before = engine::Application::openedURLs().size();
  g.ads().RateUs();
  g.ads().MoreGames();
  g.ads().OpenPrivacyPolicy();  // no address configured: nothing opens
  const auto& opened = engine::Application::openedURLs();
  ASSERT_EQ(opened.size(), before + 2);
  const std::string page =
      "https://store.example.org/store/apps/details?id=" + g.loader().adsConfigAndroid->PackageName;
  EXPECT_EQ(opened[before], page);
  EXPECT_EQ(opened[before + 1], page);
  game::Constants::link_PrivacyPolicy = "https://example.org/privacy";
  g.ads().OpenPrivacyPolicy();
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://example.org/privacy");
  game::Constants::link_RateUs.clear();  // without the store's address there is no store page
  g.ads().RateUs();
  EXPECT_EQ(engine::Application::openedURLs().size(), before + 3);
}

TEST(AdsFacade, CountryLookupAsksOnlyAConfiguredAddress) {
  testing_support::LoopbackServer server([](const std::string&) {
    return testing_support::LoopbackServer::Reply{503, "busy"};
  });
  {
    AdsGame g;
    game::Constants::link_CountryLookup.clear();
    g.Seconds(1.5);
    // Expected to time out: no request in 0.3 s of real time, after 1.5 s in which the lookup
    // would have gone out (1.1 s is enough below).
    EXPECT_FALSE(g.StepUntilAnswered([&] { return server.requests() > 0; }, 0.3));
    EXPECT_FALSE(g.Logged("Failed to get country data"));
  }
  AdsGame g;
  game::Constants::link_CountryLookup = server.Url("/country");
  g.Seconds(1.1);
  ASSERT_TRUE(g.StepUntilAnswered([&] { return g.Logged("Failed to get country data"); }));
  EXPECT_EQ(server.requests(), 1);
  // The address outlives the game; left set, later tests would ask a server that no longer exists.
  game::Constants::link_CountryLookup.clear();
}

}  // namespace
}  // namespace ads_test
