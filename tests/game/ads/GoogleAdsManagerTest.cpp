// Network A's adapter in the real game: device classes and banner sizes, the banner chain down to
// the in-house banner, full-screen results, app-open expiry and revenue reports.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/Screen.h"
#include "engine/ui/UiTesting.h"
#include "game/ads/DeviceTypeChecker.h"
#include "tests/game/ads/AdsGame.h"
#include "tests/support/DevicePresets.h"

namespace ads_test {
namespace {

using game::ENUM_Device_Type;
using kit::ads::AdStep;

// Looks up one analytics parameter by name and returns its number. A string value goes out through
// text instead, and the loop runs on, so a caller after a string ignores the return. The -1 stands
// for "absent or not a double", which works because the revenues compared here are positive.
double Param(const kit::AnalyticsEvent& e, std::string_view name, std::string* text = nullptr) {
  for (const auto& p : e.parameters) {
    if (p.name != name) continue;
    if (const auto* s = std::get_if<std::string>(&p.value); s && text) *text = *s;
    if (const auto* d = std::get_if<double>(&p.value)) return *d;
  }
  return -1;
}

// Each preset is checked twice: by handing its numbers straight to DeviceTypeOf, and through a
// running game whose adapter picks banner sizes from the class. The seven-inch tablet counts as a
// phone because the aspect ratio is a whole-number division: 2400 / 1080 gives 2, not 2.22.
TEST(AdmobAdapter, DeviceClassesAndTheBannerSizesTheyGet) {
  const struct {
    testing_support::DevicePreset device;
    ENUM_Device_Type type;
    glm::ivec2 banner, native;
  } cases[] = {
      {testing_support::kTablet8, ENUM_Device_Type::Tablet, {468, 90}, {400, 400}},
      {testing_support::kTablet7, ENUM_Device_Type::Phone, {320, 50}, {300, 250}},  // 2400 / 1080 = 2
      {testing_support::kPhone6, ENUM_Device_Type::Phone, {320, 50}, {300, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.name);
    EXPECT_EQ(game::DeviceTypeChecker::DeviceTypeOf(c.device.width, c.device.height, c.device.dpi()), c.type);
    GameFixtureOptions o = FilledOptions();
    o.device = c.device;
    AdsGame g(o);
    // The start-up scene renders at three quarters (ResolutionScaler); the classes are those of
    // the full screen.
    engine::Screen::SetResolution(c.device.width, c.device.height, true);
    // The main banner is requested during start-up, so the full resolution has to be in place
    // before this call. The size read below would otherwise come from the reduced screen.
    g.PastStartUp();
    EXPECT_EQ(game::DeviceTypeChecker::GetDeviceType(), c.type);
    EXPECT_NEAR(game::DeviceTypeChecker::DeviceDiagonalSizeInInches(), c.device.diagonalInches, 0.05f);
    ASSERT_TRUE(g.admob().bannerView);
    EXPECT_EQ(g.admob().bannerView->size(), c.banner);
    g.admob().RequestNativeBanner();
    ASSERT_TRUE(g.admob().nativeBanner);
    EXPECT_EQ(g.admob().nativeBanner->size(), c.native);
  }
  // A small screen is a phone whatever its shape; a zero dpi says nothing about inches.
  EXPECT_EQ(game::DeviceTypeChecker::DeviceTypeOf(700, 700, 160), ENUM_Device_Type::Phone);
  EXPECT_EQ(game::DeviceTypeChecker::DeviceTypeOf(1920, 1200, 0), ENUM_Device_Type::Phone);
}

TEST(AdmobAdapter, BannerChainEndsInTheInHouseBannerOfTheCurrentType) {
  const struct {
    game::BannerType type;
    bool small, large;
  } cases[] = {{game::BannerType::SmallBanner, true, false}, {game::BannerType::LargeBanner, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // With both networks' banner fill at 0, every network request fails and the chain has to run
    // to its last link.
    AdsGame g(FilledOptions({.bannerA = 0, .bannerB = 0}));
    g.game.h().StepGameSeconds(7);  // the in-house slots are open, the banner is not asked for yet
    // The type has to be set between the two waits: late enough for the in-house slots to exist,
    // early enough for the start-up request to find it. It decides which of the two in-house
    // banners ends the chain.
    g.ads().Banner = c.type;
    g.game.h().StepGameSeconds(3.2);  // start-up step 6 asks for the banner
    g.Seconds(0.5);
    // The lines follow the chain: network A's first unit, its second, then network B, each request
    // with its failure. The text must match the log exactly, spelling included, so a change to a
    // message in the game has to be made here too.
    for (const char* line : {"pelda => Requsting Admob First Banner", "pelda => Admob First Banner Failed",
                             "pelda => Requsting Admob Second Banner", "pelda => Admob Second Banner Failed",
                             "pelda => Requsting LevelPlay Banner", "pelda => LevelPlay Banner Failed"})
      EXPECT_TRUE(g.Logged(line)) << line;
    EXPECT_FALSE(g.admob().bannerView);
    EXPECT_EQ(g.inHouse().BannerInHouse->shown(), c.small);
    EXPECT_EQ(g.inHouse().LargeBannerInHouse->shown(), c.large);

    // A network banner that loads takes the place of the in-house one.
    SetFill(g.networkA(), AdFormat::Banner, 1);
    g.ads().ShowBanner();
    // A few frames are enough for the load to come back and for the in-house banner to give way.
    g.Step(3);
    EXPECT_FALSE(g.inHouse().BannerInHouse->shown());
    EXPECT_FALSE(g.inHouse().LargeBannerInHouse->shown());
    EXPECT_TRUE(g.admob().bannerView && g.admob().bannerView->visible());
  }
}

TEST(AdmobAdapter, ClosedGatesKeepEveryBannerAndTheInHouseFallbackAway) {
  AdsGame g(FilledOptions({.bannerA = 0, .bannerB = 0}));
  g.PastStartUp();
  // Start-up already ran the unfilled chain and left this banner up. Without hiding it, the check
  // below would see the old banner rather than the outcome of the new request.
  g.inHouse().BannerInHouse->HideInhouseAd();
  // Network B's failure finds the banner gate shut by then: no in-house banner.
  g.levelPlay().ShowBanner();
  // One frame with the gate open lets the request go out. The gate closes before the failure
  // arrives, so it is the failure handler's own check that is tested.
  g.Step();
  g.gates().CanShowBanner = false;
  g.Seconds(0.3);
  EXPECT_FALSE(g.inHouse().BannerInHouse->shown());
  // Shut gates ask for nothing at all.
  g.game.log().Clear();
  g.admob().RequestBanner();
  g.gates().CanShowNative = false;
  g.admob().ShowNativeBanner();
  g.Seconds(0.3);
  EXPECT_FALSE(g.Logged("pelda => Requsting Admob First Banner"));
  EXPECT_FALSE(g.admob().nativeBanner);
  // A native failure that finds its gate shut shows no in-house native box.
  g.gates().CanShowNative = true;
  SetFill(g.networkA(), AdFormat::Banner, 0);
  g.admob().RequestNativeBanner();
  g.Step();
  g.gates().CanShowNative = false;
  g.Seconds(0.3);
  EXPECT_FALSE(g.inHouse().NativeInHouse->shown());
  EXPECT_FALSE(g.admob().nativeBanner);
  // The counterpart with the gate left open: the same failed request now does bring up the
  // in-house native box, which shows that the closed gate was what held it back above.
  g.gates().CanShowNative = true;
  g.admob().RequestNativeBanner();
  g.Seconds(0.3);
  EXPECT_TRUE(g.inHouse().NativeInHouse->shown());
}

TEST(AdmobAdapter, AnEmptyBannerUnitFailsAtOnceAndRunsTheChain) {
  AdsGame g(FilledOptions({.bannerB = 0}));
  g.PastStartUp();
  // Both of network A's units are emptied, and only after a start-up in which they filled. With
  // network B unfilled too, the in-house banner can appear only if the failures were passed all
  // the way down the chain.
  g.loader().adsConfigAndroid->BannerID.clear();
  g.loader().adsConfigAndroid->LowBanner.clear();
  // Start-up logs banner lines of its own, so the log is emptied to make the matches below belong
  // to this request.
  g.game.log().Clear();
  g.admob().RequestBanner();
  g.Seconds(0.5);
  EXPECT_TRUE(g.Logged("pelda => Admob First Banner Failed"));
  EXPECT_TRUE(g.Logged("pelda => Requsting LevelPlay Banner"));
  EXPECT_TRUE(g.inHouse().BannerInHouse->shown());
}

TEST(AdmobAdapter, CollapsibleBannerCarriesItsExtraAndFallsBackToTheMainBanner) {
  AdsGame g;
  g.PastStartUp();
  g.ads().collapsibleBanner = game::BannerType::SmallBanner;
  g.ads().ShowCollapsibleBanner();
  g.Step(2);
  ASSERT_TRUE(g.admob().bannercollapsible);
  EXPECT_TRUE(g.admob().bannercollapsible->IsCollapsible());
  EXPECT_TRUE(g.Logged("pelda => Admob Collapsible Banner Loaded"));
  g.loader().adsConfigAndroid->CollapsibleBannerID.clear();
  g.game.log().Clear();
  g.admob().RequestCollapsibleBanner();
  g.Seconds(0.3);
  EXPECT_TRUE(g.Logged("pelda => Admob Collapsible Banner Failed"));
  EXPECT_TRUE(g.Logged("pelda => Requsting Admob First Banner"));
  // The banner loaded in the first half must be gone as well: a failed request does not leave the
  // earlier collapsible banner in place beside the main one.
  EXPECT_FALSE(g.admob().bannercollapsible);
}

TEST(AdmobAdapter, PaidMicrosAreReportedInSinglePrecisionUnderThreeNames) {
  GameFixtureOptions o = FilledOptions();
  o.networkA->format(AdFormat::Interstitial).paidMicros = 1500;
  AdsGame g(o);
  g.PastStartUp();
  // A script belongs to the next ad loaded, not to one already waiting. It is therefore queued
  // first and a new interstitial loaded after it; the one from start-up would not play these
  // steps.
  g.networkA().ScriptNext(AdFormat::Interstitial, {.show = {AdStep::Open, AdStep::Paid, AdStep::Close}});
  g.admob().LoadInterstitialAd();
  g.Step(2);
  g.ads().interstitial_value = "A";
  g.ads().ShowAds();
  // The script plays one event per frame, so its three steps fit in five frames with some to
  // spare.
  g.Step(5);
  // The widened single-precision quotient (0.00150000001...), not the double 0.0015.
  const double expected = static_cast<double>(1500.0f / 1000000.0f);
  for (const char* name : {"ad_impression_Admob_inter", "all_ad_impression_Inter", "all_ad_impression"}) {
    // The banner's paid events share the format-wide name; the interstitial's value tells them apart.
    std::vector<kit::AnalyticsEvent> events;
    // Only events with exactly the expected value are kept. 1500 micros are 0.0015 dollars, and
    // comparing without a tolerance also pins the single-precision division, since a double
    // quotient would match nothing.
    for (const auto& e : g.Events(name))
      if (Param(e, "value") == expected) events.push_back(e);
    ASSERT_EQ(events.size(), 1u) << name;
    std::string currency;
    Param(events[0], "currency", &currency);
    EXPECT_EQ(Param(events[0], "value"), expected) << name;
    EXPECT_EQ(currency, "USD");
  }
  EXPECT_EQ(g.EventCount("ADMOB_Inter_Shown"), 1);
  EXPECT_EQ(g.EventCount("ADMOB_Inter_End"), 1);
  // A missing paid value reports nothing.
  game::GoogleAdsManager::AdUnitRevenueCallBack("ad_impression_Admob_inter", nullptr);
  // The count is still the one from the show above, so the null value added no event.
  EXPECT_EQ(g.EventCount("ad_impression_Admob_inter"), 1);
}

TEST(AdmobAdapter, LoadsWithoutAnAdOrAnErrorAndEmptyUnitsKeepNothing) {
  AdsGame g;
  g.PastStartUp();
  g.admob().DebugMode = true;
  g.networkA().ScriptNext(AdFormat::Interstitial, {.noResult = true});
  // Start-up left an interstitial ready. Dropping it makes the later check speak for this load
  // alone, which answers with neither an ad nor an error.
  g.admob().interstitialAd.reset();
  g.admob().LoadInterstitialAd();
  g.Step(2);
  EXPECT_TRUE(g.Logged("Interstitial ad failed to load."));
  EXPECT_FALSE(g.admob().interstitialAd);

  g.networkA().ScriptNext(AdFormat::Rewarded, {.noResult = true});
  g.admob().RewardedLoaded = false;
  g.admob().LoadRewardedAd();
  g.Step(2);
  EXPECT_TRUE(g.Logged("Rewarded ad failed to load."));
  EXPECT_FALSE(g.admob().RewardedLoaded);

  // Nothing is scripted here, so an ordinary load succeeds: the empty answer before it did not
  // block later loads. It also gives the next step an ad to lose.
  g.admob().LoadInterstitialAd();
  g.Step(2);
  ASSERT_TRUE(g.admob().interstitialAd);
  g.loader().adsConfigAndroid->InterstitialID.clear();
  g.admob().LoadInterstitialAd();
  // No frame runs between the load and this check. With an empty unit id the old ad is dropped
  // inside the call itself, not in a later callback.
  EXPECT_FALSE(g.admob().interstitialAd);
  g.loader().adsConfigAndroid->RewardedInterstitial.clear();
  // The flag is raised by hand so that the check can show the load clearing it.
  g.admob().RewardedInterstitialLoaded = true;
  g.admob().LoadRewardedInterstitialAd();
  EXPECT_FALSE(g.admob().RewardedInterstitialLoaded);
}

TEST(AdmobAdapter, AppOpenAdExpiresAfterFourHours) {
  GameFixtureOptions o = FilledOptions({.appOpen = 1});
  AdsGame g(o);
  // The start-up app-open ad opens and closes by itself; the one loaded after it waits.
  g.networkA().ScriptNext(AdFormat::AppOpen, {.show = {AdStep::Open, AdStep::Close}});
  g.PastStartUp();
  EXPECT_EQ(g.EventCount("ADMOB_AppOpen_Shown"), 1);
  EXPECT_EQ(g.EventCount("ADMOB_AppOpen_End"), 1);
  ASSERT_TRUE(g.admob().IsAppOpenAdAvailable());
  // Holding a second reference keeps the old ad object alive after the adapter replaces it, so
  // that its destroyed state can still be read at the end.
  const std::shared_ptr<kit::ads::AppOpenAd> loaded = g.admob().appOpenAd;
  g.game.AdvanceClock(std::chrono::hours(3) + std::chrono::minutes(59));
  EXPECT_TRUE(g.admob().IsAppOpenAdAvailable());
  g.admob().LoadAppOpenAd();
  EXPECT_EQ(g.admob().appOpenAd, loaded);  // still good: kept

  g.game.AdvanceClock(std::chrono::minutes(2));  // 4 h 1 min after it loaded
  EXPECT_FALSE(g.admob().IsAppOpenAdAvailable());
  // The gate is opened so that expiry is the only thing left to stop the show. The shown count
  // stays at the 1 from start-up.
  g.admob().CanShowAppOpen = true;
  g.ads().ShowAppOpenAd();
  g.Step(2);
  EXPECT_FALSE(g.networkA().showing());
  EXPECT_EQ(g.EventCount("ADMOB_AppOpen_Shown"), 1);
  // The same call that kept the ad at 3 h 59 min now replaces it, because the ad no longer counts
  // as available.
  g.admob().LoadAppOpenAd();
  g.Step(2);
  ASSERT_TRUE(g.admob().appOpenAd);
  EXPECT_NE(g.admob().appOpenAd, loaded);
  EXPECT_TRUE(loaded->destroyed());
  EXPECT_TRUE(g.admob().IsAppOpenAdAvailable());
}

TEST(AdmobAdapter, ForegroundShowsTheAppOpenAdOnlyWhileTheGateIsOpen) {
  AdsGame g(FilledOptions({.appOpen = 1}));
  g.networkA().ScriptNext(AdFormat::AppOpen, {.show = {AdStep::Open, AdStep::Close}});
  g.PastStartUp();
  ASSERT_TRUE(g.admob().IsAppOpenAdAvailable());
  g.networkA().ScriptNext(AdFormat::AppOpen, {.show = {AdStep::Open, AdStep::Close}});
  g.admob().CanShowAppOpen = false;
  g.networkA().appStateNotifier().OnFocus(false);
  // Frames run between losing and regaining focus so that the two changes are seen as separate
  // events.
  g.Step(2);
  g.networkA().appStateNotifier().OnFocus(true);
  g.Step(3);
  // This 1 is the start-up show; coming back with the gate closed added none.
  EXPECT_EQ(g.EventCount("ADMOB_AppOpen_Shown"), 1);
  g.admob().CanShowAppOpen = true;
  g.networkA().appStateNotifier().OnFocus(false);
  g.Step(2);
  g.networkA().appStateNotifier().OnFocus(true);
  g.Step(3);
  EXPECT_EQ(g.EventCount("ADMOB_AppOpen_Shown"), 2);
}

TEST(AdmobAdapter, ARewardedAdClosedBeforeItsCountdownPaysNothing) {
  AdsGame g;
  g.PastStartUp();
  ASSERT_TRUE(g.admob().RewardedLoaded);
  g.ads().rewarded_value = "A";
  int paid = 0;
  g.ads().ShowRewardedAds([&] { ++paid; });
  g.Seconds(1);
  ASSERT_TRUE(g.networkA().showing());
  ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton").ok);
  g.Seconds(1);
  EXPECT_FALSE(g.networkA().showing());
  EXPECT_EQ(paid, 0);
  // The end event is reported for an early close too, so it says nothing about whether a reward
  // was earned.
  EXPECT_EQ(g.EventCount("ADMOB_Rewarded_End"), 1);

  // Watched to the end, the same path pays once.
  g.Seconds(2);
  ASSERT_TRUE(g.admob().RewardedLoaded);
  g.ads().ShowRewardedAds([&] { ++paid; });
  // Long enough for the countdown to run out before the close button is pressed. The counter is
  // not reset between the halves, so the final 1 means nothing from the first show and one from
  // this.
  g.Seconds(16);
  ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton").ok);
  g.Seconds(1);
  EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace ads_test
