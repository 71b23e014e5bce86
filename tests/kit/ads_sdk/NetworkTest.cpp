/*
 * Covers what surrounds a show: app-state events, initialisation, network B's key and metadata,
 * revenue data, the test suite screen and the reading of settings from JSON. Tests on the shared
 * fixture make a request, let it settle, and only then make the next, because results arrive after
 * a simulated latency. They judge the outcome by the events collected in order and by the captured
 * log. The settings tests at the end need no running network and capture the log themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/ui/UiTesting.h"
#include "kit/ads_sdk/NetworkSettings.h"
#include "tests/support/RandomBytes.h"

using namespace kit::ads;
using ads_test::AdsTest;

namespace {

TEST_F(AdsTest, AppStateFollowsWindowFocusAndRaisesOnlyChanges) {
  std::vector<std::string> seen;
  netA().appStateNotifier().AppStateChanged.AddListener(
      [&](AppState s) { seen.push_back(std::string(AppStateName(s))); });
  // Five focus messages give three events: the first false raises Background, the second is no
  // change, the first true raises Foreground, its repeat is dropped, and the last false raises
  // Background again.
  for (bool focus : {false, false, true, true, false}) {
    h.engine().SendApplicationFocus(focus);
    h.Step();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Background", "Foreground", "Background"}));
  EXPECT_EQ(netA().appStateNotifier().state(), AppState::Background);
}

TEST_F(AdsTest, AppStateRelaySurvivesSceneLoads) {
  h.RegisterScene("Other", [] {});
  // The new scene is empty, so nothing in it could relay focus changes. Whatever feeds the
  // notifier must have survived the load for the event below to arrive.
  h.LoadScene("Other");
  std::vector<AppState> seen;
  netA().appStateNotifier().AppStateChanged.AddListener([&](AppState s) { seen.push_back(s); });
  h.engine().SendApplicationFocus(false);
  h.Step();
  EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background}));
}

TEST_F(AdsTest, InitialisationCompletesAfterItsLatencyWithTheRequestConfiguration) {
  // Set before Initialize, because the log line written on completion lists these test devices.
  netA().SetRequestConfiguration({.testDeviceIds = {"SIMULATOR"}});
  int completions = 0;
  netA().Initialize([&](const InitializationStatus& s) {
    ++completions;
    EXPECT_EQ(s.adapters.size(), 1u);
  });
  // Asked for a second time while the first is still pending. Both callbacks must run, which makes
  // two completions; neither may be dropped.
  netA().Initialize([&](const InitializationStatus&) { ++completions; });
  // Still inside the initialisation latency, so neither callback may have run yet.
  h.StepSeconds(0.1);
  EXPECT_EQ(completions, 0);
  Settle();
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(netA().initialized());
  EXPECT_TRUE(h.log().Has("Simulated network A: initialised (test devices: SIMULATOR)"));
}

TEST_F(AdsTest, NetworkBNeedsItsKeyForEverything) {
  std::vector<std::string> seen;
  netB().OnSdkInitializationFailed.AddListener(
      [&](AdError e) { seen.push_back("init-failed:" + std::to_string(e.GetCode())); });
  netB().OnSdkInitializationCompleted.AddListener([&] { seen.push_back("init"); });
  netB().interstitial.OnAdLoadFailed.AddListener(
      [&](AdError e) { seen.push_back("inter-failed:" + std::to_string(e.GetCode())); });
  netB().interstitial.OnAdReady.AddListener([&](AdInfo) { seen.push_back("inter-ready"); });
  // An empty key makes Init fail with code 1, and the load after it fails with code 1 too instead
  // of staying silent. A later Init with a real key must still work.
  netB().Init("");
  netB().LoadInterstitial();
  Settle();
  EXPECT_FALSE(netB().IsInterstitialReady());
  netB().Init("app-key");
  Settle();
  NetworkSettings s = netB().settings();
  // Rates of 0 and 1 leave nothing to chance: the first load must fail with code 3 for no fill,
  // and the next must give an ad.
  s.format(AdFormat::Interstitial).fillRate = 0;
  netB().Configure(s);
  netB().LoadInterstitial();
  Settle();
  s.format(AdFormat::Interstitial).fillRate = 1;
  netB().Configure(s);
  netB().LoadInterstitial();
  Settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"init-failed:1", "inter-failed:1", "init", "inter-failed:3",
                                            "inter-ready"}));
  EXPECT_TRUE(netB().IsInterstitialReady());
}

TEST_F(AdsTest, ImpressionDataNamesTheServingSourceAndRevenue) {
  std::vector<ImpressionData> seen;
  netB().OnImpressionDataReady.AddListener([&](ImpressionData d) { seen.push_back(d); });
  netB().Init("app-key");
  Settle();
  // This show plays its own impression and close, so no button has to be tapped. Both ads are
  // loaded up front, but the data arrives in the order of the shows.
  netB().ScriptNext(AdFormat::Rewarded, {.show = {AdStep::Open, AdStep::Impression, AdStep::Close}});
  netB().LoadRewardedVideo();
  netB().LoadInterstitial();
  Settle();
  netB().ShowRewardedVideo();
  Settle();
  // An empty script lists no steps, so the interstitial stays on screen until its close button is
  // tapped.
  netB().ScriptNext(AdFormat::Interstitial, {});
  netB().ShowInterstitial();
  Settle();
  ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton"));
  Settle();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].adNetwork, "sim_bidder");
  EXPECT_EQ(seen[0].instanceName, "Rewarded Bidder");
  EXPECT_EQ(seen[0].adUnit, "rewarded_video");
  // Revenue is in whole currency units while settings hold micros: 42000 / 1,000,000 = 0.042, and
  // 1500 micros give 0.0015 for the interstitial. The fallback of -1 makes missing revenue fail
  // the comparison instead of throwing.
  EXPECT_DOUBLE_EQ(seen[0].revenue.value_or(-1), 0.042);
  EXPECT_EQ(seen[1].adUnit, "interstitial");
  EXPECT_DOUBLE_EQ(seen[1].revenue.value_or(-1), 0.0015);
}

TEST_F(AdsTest, TestSuiteListsTheConfiguredUnitsAndCloses) {
  netB().Init("app-key");
  Settle();
  // Without the metadata the launch only logs a hint and opens nothing. The same call succeeds
  // further down once the metadata is set.
  netB().LaunchTestSuite();
  EXPECT_FALSE(netB().testSuiteOpen()) << "needs the test-suite metadata";
  EXPECT_TRUE(h.log().HasFragment("the test suite needs the metadata is_test_suite = enable"));

  netB().SetMetaData("is_test_suite", "enable");
  // Only the rewarded video is loaded, so the list has to show one format as ready and the other
  // as not loaded.
  netB().LoadRewardedVideo();
  Settle();
  netB().LaunchTestSuite();
  h.Step();
  ASSERT_TRUE(engine::uitest::IsShown("AdTestSuite"));
  EXPECT_EQ(engine::uitest::ReadText("TestSuiteTitle"), "Simulated network B test suite");
  EXPECT_EQ(engine::uitest::ReadText("TestSuiteLine0"), "Application key: app-key");
  EXPECT_EQ(engine::uitest::ReadText("TestSuiteLine1"),
            "interstitial: simulated / Default - fill rate 1.00, 1500 micros - not loaded");
  EXPECT_EQ(engine::uitest::ReadText("TestSuiteLine2"),
            "rewarded_video: sim_bidder / Rewarded Bidder - fill rate 1.00, 42000 micros - ready");
  ASSERT_TRUE(engine::uitest::ClickButton("TestSuiteCloseButton"));
  h.Step();
  EXPECT_FALSE(netB().testSuiteOpen());
  EXPECT_FALSE(engine::uitest::IsShown("AdTestSuite"));
}

TEST_F(AdsTest, IntegrationCheckLogsWhatIsConfigured) {
  netB().SetMetaData("is_test_suite", "enable");
  // Runs without Init, so the check has to work before there is a key and report it as missing,
  // while still listing metadata and formats.
  netB().ValidateIntegration();
  EXPECT_TRUE(h.log().Has("Simulated network B integration check"));
  EXPECT_TRUE(h.log().Has("Simulated network B: application key missing"));
  EXPECT_TRUE(h.log().Has("Simulated network B: metadata is_test_suite = enable"));
  EXPECT_TRUE(
      h.log().Has("Simulated network B: rewarded_video via sim_bidder / Rewarded Bidder, fill rate 1"));
}

TEST(AdsSettings, JsonOverridesOnlyWhatItNamesAndNonsenseKeepsTheBase) {
  engine::LogCapture log;
  NetworkSettings base;
  base.name = "base";
  // One JSON text, a check of the settings read from it, and whether reading it should leave a
  // warning or an error in the log.
  struct Case {
    const char* json;
    std::function<void(const NetworkSettings&)> check;
    bool logs;
  };
  const Case cases[] = {
      {R"({"latencySeconds": 1.25, "formats": {"rewarded": {"fillRate": 0.25, "paidMicros": 9}}})",
       [](const NetworkSettings& s) {
         EXPECT_EQ(s.name, "base");
         EXPECT_DOUBLE_EQ(s.latencySeconds, 1.25);
         EXPECT_DOUBLE_EQ(s.format(AdFormat::Rewarded).fillRate, 0.25);
         EXPECT_EQ(s.format(AdFormat::Rewarded).paidMicros, 9);
         EXPECT_DOUBLE_EQ(s.format(AdFormat::Interstitial).fillRate, 1.0);
       },
       false},
      {R"({"latencySeconds": -3, "formats": {"banner": {"fillRate": 7, "paidMicros": 5}}})",
       [](const NetworkSettings& s) {
         // A negative latency and a fill rate above 1 are refused one by one, leaving 0.5 and 1.0,
         // while the valid paidMicros beside the bad rate is still taken.
         EXPECT_DOUBLE_EQ(s.latencySeconds, 0.5);
         EXPECT_DOUBLE_EQ(s.format(AdFormat::Banner).fillRate, 1.0);
         EXPECT_EQ(s.format(AdFormat::Banner).paidMicros, 5);
       },
       true},
      // Numbers no field can hold keep the base, each alone; the rest is read.
      {R"({"seed": 1e300, "latencySeconds": 1e300, "initLatencySeconds": 0.75,
           "formats": {"interstitial": {"paidMicros": 1e300, "countdownSeconds": 2}}})",
       [](const NetworkSettings& s) {
         // 1e300 is finite, so a test for infinity would not catch it, and converting it to an
         // integer type is undefined in C++. The range has to be checked before the conversion.
         EXPECT_EQ(s.seed, 1u);
         EXPECT_DOUBLE_EQ(s.latencySeconds, 0.5);
         EXPECT_DOUBLE_EQ(s.initLatencySeconds, 0.75);
         EXPECT_EQ(s.format(AdFormat::Interstitial).paidMicros, 1000);
         EXPECT_DOUBLE_EQ(s.format(AdFormat::Interstitial).countdownSeconds, 2);
       },
       true},
      {R"({"seed": -1, "reward": {"amount": 1e300, "type": "gems"}, "formats": {"appOpen": {"paidMicros": -4}}})",
       [](const NetworkSettings& s) {
         // A seed of -1 must keep the base value of 1; a plain conversion to unsigned would wrap
         // it to a huge number.
         EXPECT_EQ(s.seed, 1u);
         EXPECT_DOUBLE_EQ(s.reward.amount, 1);
         EXPECT_EQ(s.reward.type, "gems");
         EXPECT_EQ(s.format(AdFormat::AppOpen).paidMicros, 1000);
       },
       true},
      {R"({"name": 3, "currencyCode": "EUR", "formats": {"banner": "x", "rewarded": {"fillRate": "half"}}})",
       [](const NetworkSettings& s) {
         // A value of the wrong type loses only itself: the name given as a number and the banner
         // given as a string are skipped, and the currency after them is still read.
         EXPECT_EQ(s.name, "base");
         EXPECT_EQ(s.currencyCode, "EUR");
         EXPECT_DOUBLE_EQ(s.format(AdFormat::Rewarded).fillRate, 1.0);
       },
       true},
      {"[", [](const NetworkSettings& s) { EXPECT_EQ(s.name, "base"); }, true},
      {R"({"name": )", [](const NetworkSettings& s) { EXPECT_EQ(s.name, "base"); }, true},
      {R"({"reward": {"type": "gems", "amount": 3}, "rewardBeforeClose": false})",
       [](const NetworkSettings& s) {
         EXPECT_EQ(s.reward.type, "gems");
         EXPECT_DOUBLE_EQ(s.reward.amount, 3);
         EXPECT_FALSE(s.rewardBeforeClose);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Cleared for each row so that its log count covers its own text only.
    log.Clear();
    c.check(ParseNetworkSettings(c.json, base));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error) > 0,
              c.logs);
  }
  // A hundred thousand nested brackets could exhaust the stack of a parser that recurses without a
  // depth limit. These texts and the random ones must come back with the base name and no crash.
  std::vector<std::string> rough = {std::string(100000, '['), "{\"formats\":" + std::string(100000, '{')};
  for (std::string& text : testing_support::RandomInputs(41, 40)) rough.push_back(std::move(text));
  for (const std::string& text : rough) {
    log.Clear();
    EXPECT_EQ(ParseNetworkSettings(text, base).name, "base");
  }
}

TEST(AdsSettings, ShippedFilesNameTheirNetworks) {
  engine::LogCapture log;
  EXPECT_EQ(AdsSimulator::AssetSettingsA().name, "Simulated network A");
  EXPECT_EQ(AdsSimulator::AssetSettingsB().name, "Simulated network B");
  EXPECT_EQ(AdsSimulator::AssetSettingsB().format(AdFormat::Rewarded).instanceName, "Rewarded Bidder");
  // Warnings are let through here; only an error in reading the settings fails the test, and the
  // captured log is printed with it.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << log.Dump();
}

}  // namespace
