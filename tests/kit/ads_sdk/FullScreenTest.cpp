/*
 * Drives full-screen ads on two simulated networks and compares the events they raise with the
 * orders expected. On network A each load yields an ad object that carries its own listeners; on B
 * the listeners sit on the network and an ad is asked for by format, and a Rig evens out that
 * difference. The table tests script or configure the network first, then load, then show, and
 * read the fixture's `events` once things have settled. The tests after them use the networks
 * directly for load results, draw order, overlapping shows, worker threads and pausing.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTesting.h"
#include "kit/ads_sdk/AdCreative.h"
#include "kit/ads_sdk/FullScreenAds.h"

using namespace kit::ads;
using ads_test::AdsTest;

namespace {

// Loads and shows a rewarded ad on either network, naming each event alike so one table of
// expected orders serves both.
class Rig {
 public:
  explicit Rig(AdsTest& t) : t_(t) {}
  virtual ~Rig() = default;
  // Gives a test the network behind the rig, so it can script or configure it before calling Load.
  virtual SimulatedNetwork& net() = 0;
  // Loads one ad; true when it loaded.
  virtual bool Load(const std::string& unit) = 0;
  // Call this only after Load returned true: RigA goes straight through its ad pointer, which
  // stays null when a load fails.
  virtual void Show() = 0;

 protected:
  // Held by reference because the fixture owns the networks and the event log; a rig must not
  // outlive it.
  AdsTest& t_;
};

// Listeners can be attached only once a load has delivered an ad, since they belong to that ad
// object. A load failure is therefore noted inside the load callback instead.
class RigA : public Rig {
 public:
  using Rig::Rig;
  SimulatedNetwork& net() override { return t_.netA(); }
  bool Load(const std::string& unit) override {
    // Tracked apart from `ad_` because a failed load also calls back, with no ad. Waiting for
    // `ad_` itself would run to the step limit on each failure.
    bool done = false;
    RewardedAd::Load(unit, {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
      done = true;
      if (error) t_.Note(fmt::format("load-failed:{}", error->GetCode()));
      ad_ = ad;
    });
    t_.h.StepUntil([&] { return done; }, 600);
    // With no ad there is nothing to listen to, and the false result keeps the test from calling
    // Show.
    if (!ad_) return false;
    ad_->OnAdFullScreenContentOpened.AddListener([this] { t_.Note("opened"); });
    ad_->OnAdFullScreenContentClosed.AddListener([this] { t_.Note("closed"); });
    ad_->OnAdFullScreenContentFailed.AddListener(
        [this](AdError e) { t_.Note(fmt::format("failed:{}", e.GetCode())); });
    ad_->OnAdImpressionRecorded.AddListener([this] { t_.Note("impression"); });
    ad_->OnAdClicked.AddListener([this] { t_.Note("click"); });
    // Joins the micros and the currency without a space, so 42000 and USD are noted as
    // "paid:42000USD".
    ad_->OnAdPaid.AddListener(
        [this](AdValue v) { t_.Note(fmt::format("paid:{}{}", v.valueMicros, v.currencyCode)); });
    return true;
  }
  void Show() override {
    // The reward comes through the callback given to Show, not through a listener on the ad. An
    // amount of 5 of type coins is noted as "reward:5coins".
    ad_->Show([this](Reward r) { t_.Note(fmt::format("reward:{}{}", r.amount, r.type)); });
  }
  // Keeps the ad alive from the load callback, through the show, until the rig is destroyed.
  std::shared_ptr<RewardedAd> ad_;
};

// Subscribes once in the constructor, before Init or any load, because the events belong to the
// network and not to a single ad. That way a failed load is noted as well.
class RigB : public Rig {
 public:
  explicit RigB(AdsTest& t) : Rig(t) {
    auto& b = t.netB();
    b.rewardedVideo.OnAdOpened.AddListener([this](AdInfo) { t_.Note("opened"); });
    b.rewardedVideo.OnAdClosed.AddListener([this](AdInfo) { t_.Note("closed"); });
    b.rewardedVideo.OnAdShowFailed.AddListener(
        [this](AdError e, AdInfo) { t_.Note(fmt::format("failed:{}", e.GetCode())); });
    b.rewardedVideo.OnAdClicked.AddListener([this](Placement, AdInfo) { t_.Note("click"); });
    b.rewardedVideo.OnAdRewarded.AddListener(
        [this](Placement p, AdInfo) { t_.Note(fmt::format("reward:{}{}", p.rewardAmount, p.rewardName)); });
    b.rewardedVideo.OnAdLoadFailed.AddListener(
        [this](AdError e) { t_.Note(fmt::format("load-failed:{}", e.GetCode())); });
    // Impressions come from the network as a whole, not from `rewardedVideo`. The rig has no
    // listener for paid events, so a Paid step leaves no note here.
    b.OnImpressionDataReady.AddListener([this](ImpressionData) { t_.Note("impression"); });
  }
  SimulatedNetwork& net() override { return t_.netB(); }
  bool Load(const std::string& key) override {
    // The unit name doubles as the application key. Init has to settle before the load is asked
    // for, and the load has to settle before availability is read, or the result would be false
    // too early.
    t_.netB().Init(key);
    t_.Settle();
    t_.netB().LoadRewardedVideo();
    t_.Settle();
    return t_.netB().IsRewardedVideoAvailable();
  }
  void Show() override { t_.netB().ShowRewardedVideo(); }
};

// Any letter other than 'A' gives network B, so the parameter lists must hold only these two.
std::unique_ptr<Rig> MakeRig(char network, AdsTest& t) {
  if (network == 'A') return std::make_unique<RigA>(t);
  return std::make_unique<RigB>(t);
}

struct OrderCase {
  const char* name;
  Script script;
  std::vector<std::string> expectA;
  std::vector<std::string> expectB;  // network B reports revenue in impression data, not paid events
  // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
  // its raw bytes.
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

// Scripts are expected to play back exactly as written, with nothing reordered or merged: two
// Reward steps give two reward notes, and a Reward after Close is noted after "closed". The two
// columns differ only in NoReward, where the Paid step adds "paid:42000USD" for A. LoadFailure has
// no show steps, since its error ends the run at the load.
const OrderCase kOrders[] = {
    {"RewardThenClose",
     {.show = {AdStep::Open, AdStep::Reward, AdStep::Close}},
     {"opened", "reward:5coins", "closed"},
     {"opened", "reward:5coins", "closed"}},
    {"CloseThenReward",
     {.show = {AdStep::Open, AdStep::Close, AdStep::Reward}},
     {"opened", "closed", "reward:5coins"},
     {"opened", "closed", "reward:5coins"}},
    {"RewardTwice",
     {.show = {AdStep::Open, AdStep::Reward, AdStep::Reward, AdStep::Close}},
     {"opened", "reward:5coins", "reward:5coins", "closed"},
     {"opened", "reward:5coins", "reward:5coins", "closed"}},
    {"NoReward",
     {.show = {AdStep::Open, AdStep::Impression, AdStep::Click, AdStep::Paid, AdStep::Close}},
     {"opened", "impression", "click", "paid:42000USD", "closed"},
     {"opened", "impression", "click", "closed"}},
    {"FailedToShow", {.show = {AdStep::FailToShow}}, {"failed:0"}, {"failed:0"}},
    {"LoadFailure",
     {.loadError = AdError{AdErrorCode::NetworkError, "offline"}},
     {"load-failed:2"},
     {"load-failed:2"}},
};

class EventOrder : public AdsTest, public ::testing::WithParamInterface<std::tuple<char, OrderCase>> {};

TEST_P(EventOrder, ScriptedShowRaisesExactlyTheScriptedEventsInOrder) {
  const auto& [network, c] = GetParam();
  std::unique_ptr<Rig> rig = MakeRig(network, *this);
  // Scripted before the load because a script may also decide how the load ends, as LoadFailure
  // does.
  rig->net().ScriptNext(AdFormat::Rewarded, c.script);
  if (rig->Load("unit-1")) {
    rig->Show();
    Settle();
  }
  EXPECT_EQ(events, network == 'A' ? c.expectA : c.expectB);
  // Holds for each row, including a failed show and a failed load: the network must not believe an
  // ad is still up, and no creative may be left on screen.
  EXPECT_FALSE(rig->net().showing());
  EXPECT_FALSE(engine::uitest::IsShown("AdCreative"));
}

// Pairs each network with each order, and puts the network letter before the case name to keep
// test names unique, as in "ARewardThenClose".
INSTANTIATE_TEST_SUITE_P(BothNetworks, EventOrder,
                         ::testing::Combine(::testing::Values('A', 'B'), ::testing::ValuesIn(kOrders)),
                         [](const auto& p) {
                           return std::string(1, std::get<0>(p.param)) + std::get<1>(p.param).name;
                         });

// Interactive rewarded show at game speed 0: only a countdown that ran out on real time pays.
struct WatchCase {
  const char* name;
  // How long the ad is watched before the close button is tapped.
  double watchSeconds;
  // Decides on which side of "closed" the reward lands; it makes no difference when none was
  // earned.
  bool rewardBeforeClose;
  std::vector<std::string> expect;
  friend void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedWatch : public AdsTest, public ::testing::WithParamInterface<std::tuple<char, WatchCase>> {};

TEST_P(RewardedWatch, PaysOnlyAfterTheCountdownInTheConfiguredOrder) {
  const auto& [network, c] = GetParam();
  std::unique_ptr<Rig> rig = MakeRig(network, *this);
  NetworkSettings s = rig->net().settings();
  s.rewardBeforeClose = c.rewardBeforeClose;
  rig->net().Configure(s);
  ASSERT_TRUE(rig->Load("unit-1"));
  // Game speed drops to zero only after the load. A countdown driven by game time would now stand
  // still, and the 2.5 second cases would never earn their reward.
  h.SetTimeScale(0);
  rig->Show();
  h.StepSeconds(c.watchSeconds);
  ASSERT_TRUE(engine::uitest::IsShown("AdCreative"));
  // Worked out from the configured countdown, while the reward in `expect` is fixed in the table.
  // So countdownSeconds must be more than 1.5 and at most 2.5 for the two to agree; at 1.5 seconds
  // the text must still read "Reward in 1 s".
  const bool watched = c.watchSeconds >= s.format(AdFormat::Rewarded).countdownSeconds;
  EXPECT_EQ(engine::uitest::ReadText("AdCountdownText").value_or(""),
            watched ? "Reward earned" : "Reward in 1 s");
  ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton"));
  Settle();
  std::vector<std::string> expect = c.expect;
  // The table is written for network A. For B the paid entry is taken out of the copy, so
  // ClosedEarly becomes opened, impression, closed.
  if (network == 'B') std::erase(expect, "paid:42000USD");
  EXPECT_EQ(events, expect);
  EXPECT_FALSE(engine::uitest::IsShown("AdCreative"));
}

// The last two rows differ only in rewardBeforeClose, which swaps their final two events.
// ClosedEarly has that flag set as well, to show that it never grants an unearned reward.
const WatchCase kWatches[] = {
    {"ClosedEarly", 1.5, true, {"opened", "impression", "paid:42000USD", "closed"}},
    {"WatchedRewardFirst", 2.5, true, {"opened", "impression", "paid:42000USD", "reward:5coins", "closed"}},
    {"WatchedCloseFirst", 2.5, false, {"opened", "impression", "paid:42000USD", "closed", "reward:5coins"}},
};

INSTANTIATE_TEST_SUITE_P(BothNetworks, RewardedWatch,
                         ::testing::Combine(::testing::Values('A', 'B'), ::testing::ValuesIn(kWatches)),
                         [](const auto& p) {
                           return std::string(1, std::get<0>(p.param)) + std::get<1>(p.param).name;
                         });

TEST_F(AdsTest, LoadsFailForAnEmptyUnitOrNoFillAndSucceedAfterTheLatency) {
  struct Case {
    std::string unit;
    double fillRate;
    std::optional<int> errorCode;
    bool noResult = false;  // scripted: neither an ad nor an error comes back
  };
  // An empty unit gives code 1 and a fill rate of zero gives code 3. The fourth row still gets its
  // callback, but with neither ad nor error.
  const Case cases[] = {{"", 1.0, 1},
                        {"unit-1", 0.0, 3},
                        {"unit-1", 1.0, std::nullopt},
                        {"unit-1", 1.0, std::nullopt, true},
                        {"", 1.0, 1, true}};  // an invalid request still says so
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit + " fill " + std::to_string(c.fillRate));
    // Settings stay on the network between rows, so each row sets its own fill rate. Otherwise the
    // 0.0 of the second row would make the third one fail too.
    NetworkSettings s = netA().settings();
    s.format(AdFormat::Interstitial).fillRate = c.fillRate;
    netA().Configure(s);
    if (c.noResult) netA().ScriptNext(AdFormat::Interstitial, {.noResult = true});
    bool called = false;
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    InterstitialAd::Load(c.unit, {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
      called = true;
      ad = a;
      error = e;
    });
    EXPECT_FALSE(called) << "never inside the call";
    // The two waits bracket the load latency: after 0.4 s only the empty unit may have called
    // back, and after 0.6 s in all each request must have.
    h.StepSeconds(0.4);
    EXPECT_EQ(called, c.unit.empty()) << "an invalid request fails at once, others wait for the latency";
    h.StepSeconds(0.2);
    ASSERT_TRUE(called);
    EXPECT_EQ(error.has_value(), c.errorCode.has_value());
    if (c.errorCode) {
      EXPECT_EQ(error->GetCode(), *c.errorCode);
      EXPECT_EQ(ad, nullptr);
    } else if (c.noResult) {
      EXPECT_EQ(ad, nullptr);
    } else {
      ASSERT_NE(ad, nullptr);
      EXPECT_TRUE(ad->CanShowAd());
    }
  }
}

TEST_F(AdsTest, FillDecisionsRepeatForASeed) {
  // Each run configures the network again with the same settings and then makes 24 loads, noting F
  // for an ad and - for none. The second run must repeat the first rather than carry on from where
  // it stopped.
  auto outcomes = [&] {
    NetworkSettings s = netA().settings();
    s.format(AdFormat::Interstitial).fillRate = 0.5;
    netA().Configure(s);
    std::string seen;
    for (int i = 0; i < 24; ++i) {
      InterstitialAd::Load("unit-1", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
        seen += ad ? 'F' : '-';
      });
    }
    Settle();
    return seen;
  };
  const std::string first = outcomes();
  EXPECT_EQ(first.size(), 24u);
  // Both outcomes have to occur, or a network that always gave the same answer would pass the
  // comparison below.
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
  EXPECT_EQ(outcomes(), first);
}

TEST_F(AdsTest, CreativeIsDrawnAboveEveryBandAndTakesClicksByName) {
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("unit-7", {},
                       [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
  Settle();
  ASSERT_TRUE(ad);
  ad->OnAdClicked.AddListener([this] { Note("click"); });
  ad->OnAdFullScreenContentClosed.AddListener([this] { Note("closed"); });
  h.SetTimeScale(0);
  ad->Show();
  Settle();
  // Canvases made after the creative, in every lower band, still stack beneath it.
  for (int order :
       {engine::CanvasOrder::Panels, engine::CanvasOrder::LoadingOverlay, engine::CanvasOrder::InHouseAds}) {
    engine::MakeButton("Under", &engine::MakeCanvas("Later", order)->transform(), {0, 0}, {2000, 2000});
  }
  h.Step();
  const auto stacked = engine::UiSystem::Install(h.engine()).StackedCanvases();
  ASSERT_FALSE(stacked.empty());
  // The list runs from bottom to top, so its last canvas is the one drawn over the others.
  EXPECT_EQ(stacked.back()->gameObject().name(), "AdCreative");
  EXPECT_EQ(stacked.back()->sortingOrder, engine::CanvasOrder::NetworkAds);
  EXPECT_EQ(engine::uitest::ReadText("AdNetworkText"), "Simulated network A");
  EXPECT_EQ(engine::uitest::ReadText("AdFormatText"), "Interstitial test ad");
  EXPECT_EQ(engine::uitest::ReadText("AdUnitText"), "Ad unit: unit-7");
  EXPECT_FALSE(ad->CanShowAd()) << "an ad object is good for one show";

  // A tap on the body counts as a click but must leave the ad open, since the close button still
  // has to be there for the next line.
  ASSERT_TRUE(engine::uitest::ClickButton("AdCreativeBody"));
  ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton"));
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"click", "closed"}));
  // The search includes inactive objects, so a null result means the creative was destroyed and
  // not merely hidden.
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("AdCreative"), nullptr);
}

TEST_F(AdsTest, SecondShowWhileOneIsOnScreenFailsToShow) {
  std::vector<std::shared_ptr<InterstitialAd>> ads;
  for (int i = 0; i < 2; ++i) {
    InterstitialAd::Load(
        "unit-1", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ads.push_back(a); });
  }
  Settle();
  ASSERT_EQ(ads.size(), 2u);
  // Only the second ad has a listener, so the log holds its refusal alone and nothing from the ad
  // on screen.
  ads[1]->OnAdFullScreenContentFailed.AddListener(
      [this](AdError e) { Note(fmt::format("failed:{}", e.GetCode())); });
  ads[0]->Show();
  ads[1]->Show();
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"failed:5"}));
  EXPECT_TRUE(netA().showing());
}

TEST_F(AdsTest, NetworkBKeepsAReadyAdThatCouldNotShowOverAnother) {
  netB().rewardedVideo.OnAdShowFailed.AddListener(
      [this](AdError e, AdInfo) { Note(fmt::format("failed:{}", e.GetCode())); });
  netB().Init("key");
  Settle();
  netB().LoadInterstitial();
  netB().LoadRewardedVideo();
  Settle();
  netB().ShowInterstitial();
  netB().ShowRewardedVideo();
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"failed:5"}));
  // A refused show does not use up the ad, so the rewarded video can still be shown later. The
  // interstitial did reach the screen and is spent.
  EXPECT_TRUE(netB().IsRewardedVideoAvailable());
  EXPECT_FALSE(netB().IsInterstitialReady());
}

TEST_F(AdsTest, EventsRaisedFromAWorkerArriveOnTheMainThread) {
  std::shared_ptr<InterstitialAd> ad;
  // The script opens the ad and stops there, which leaves it on screen until the worker raises
  // Close.
  netA().ScriptNext(AdFormat::Interstitial, {.show = {AdStep::Open}});
  InterstitialAd::Load("unit-1", {},
                       [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
  Settle();
  ASSERT_TRUE(ad);
  ad->Show();
  Settle();
  ASSERT_TRUE(netA().showing());

  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<bool> onMain;
  ad->OnAdClicked.AddListener([&] { onMain.push_back(std::this_thread::get_id() == mainId); });
  ad->OnAdFullScreenContentClosed.AddListener(
      [&] { onMain.push_back(std::this_thread::get_id() == mainId); });
  // The worker may capture locals by reference because it is joined before they go out of scope.
  // It posts a click, a plain task and a close, so both ways onto the main thread are covered.
  std::thread worker([&] {
    netA().RaiseFromAnyThread(AdStep::Click);
    netA().RunOnMainThread([&] { onMain.push_back(std::this_thread::get_id() == mainId); });
    netA().RaiseFromAnyThread(AdStep::Close);
  });
  worker.join();
  EXPECT_TRUE(onMain.empty()) << "nothing runs on the worker";
  // One step must deliver all three posts. The check before it shows that they were queued and not
  // run on the worker.
  h.Step();
  EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(netA().showing());
}

TEST_F(AdsTest, PauseGameHoldsGameSpeedAtZeroWhileAnAdIsShown) {
  netB().SetPauseGame(true);
  netB().Init("key");
  Settle();
  netB().LoadInterstitial();
  Settle();
  ASSERT_TRUE(netB().IsInterstitialReady());
  // A speed other than 1 tells putting back the earlier value apart from simply resetting to
  // normal speed.
  h.SetTimeScale(0.75f);
  netB().ShowInterstitial();
  Settle();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton"));
  Settle();
  EXPECT_EQ(engine::Time::timeScale(), 0.75f);
  EXPECT_FALSE(netB().IsInterstitialReady());
}

}  // namespace
