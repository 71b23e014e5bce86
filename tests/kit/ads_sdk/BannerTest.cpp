/*
 * Runs banners of both simulated networks through load, show, click and destroy, checking the
 * events raised and what is on screen. Loading is delayed, so tests call Settle() after LoadAd
 * before they look at results. Wired() writes a view's callbacks into the fixture's event list as
 * they arrive, so one comparison checks both which events came and in what order. Screen checks
 * look the body up by the one name AdBannerBody, so they can't tell two banners apart.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/core/Display.h"
#include "engine/ui/UiTesting.h"
#include "kit/ads_sdk/BannerView.h"

using namespace kit::ads;
using ads_test::AdsTest;

namespace {

// Attach before LoadAd to record the load events; attached later, the list holds only what
// follows. The listeners keep a reference to the fixture, so the view must not raise events once
// the fixture is gone.
std::shared_ptr<BannerView> Wired(AdsTest& t, std::shared_ptr<BannerView> view) {
  view->OnBannerAdLoaded.AddListener([&t] { t.Note("loaded"); });
  view->OnBannerAdLoadFailed.AddListener(
      [&t](AdError e) { t.Note(fmt::format("load-failed:{}", e.GetCode())); });
  view->OnAdImpressionRecorded.AddListener([&t] { t.Note("impression"); });
  view->OnAdPaid.AddListener(
      [&t](AdValue v) { t.Note(fmt::format("paid:{}{}", v.valueMicros, v.currencyCode)); });
  view->OnAdClicked.AddListener([&t] { t.Note("click"); });
  view->OnAdFullScreenContentOpened.AddListener([&t] { t.Note("opened"); });
  view->OnAdFullScreenContentClosed.AddListener([&t] { t.Note("closed"); });
  return view;
}

TEST_F(AdsTest, BannerShowHideDestroyKeepsScreenAndStateInStep) {
  auto view = Wired(*this, BannerView::Create("banner-1", AdSize::Banner, AdPosition::Bottom));
  view->LoadAd({});
  EXPECT_FALSE(engine::uitest::IsShown("AdBannerBody")) << "nothing before the load completes";
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "paid:1500USD"}));
  EXPECT_TRUE(view->visible());
  EXPECT_TRUE(engine::uitest::IsShown("AdBannerBody"));

  struct Stage {
    const char* name;
    // A pointer to member, so one loop can call Hide, Show and Destroy in turn on the same view.
    void (BannerView::*call)();
    bool shown;
  };
  const Stage stages[] = {
      {"hide", &BannerView::Hide, false},       {"show", &BannerView::Show, true},
      {"hide again", &BannerView::Hide, false}, {"show again", &BannerView::Show, true},
      {"destroy", &BannerView::Destroy, false}, {"show after destroy", &BannerView::Show, false}};
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.name);
    (view.get()->*s.call)();
    h.Step();
    EXPECT_EQ(view->visible(), s.shown);
    EXPECT_EQ(engine::uitest::IsShown("AdBannerBody"), s.shown);
  }
  view->LoadAd({});
  Settle();
  // Looks at inactive objects too: a banner that was merely hidden would still be found.
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("AdBanner"), nullptr);
  EXPECT_EQ(events.size(), 3u) << "one impression per load; a destroyed view loads nothing";
}

TEST_F(AdsTest, BannerHiddenBeforeItLoadsCountsItsImpressionWhenShown) {
  auto view = Wired(*this, BannerView::Create("banner-1", AdSize::Banner, AdPosition::Top));
  // Hidden before the load, so the ad arrives unseen: loaded is raised, while the impression and
  // its payment wait for Show.
  view->Hide();
  view->LoadAd({});
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  EXPECT_FALSE(engine::uitest::IsShown("AdBannerBody"));
  view->Show();
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "paid:1500USD"}));
}

TEST_F(AdsTest, BannerFailsForAnEmptyUnitAndForNoFill) {
  auto empty = Wired(*this, BannerView::Create("", AdSize::Banner, AdPosition::Top));
  empty->LoadAd({});
  Settle();
  // Settings are copied, changed in one place and handed back whole. A fill rate of 0 makes the
  // next load fail with code 3, where the empty unit failed with 1.
  NetworkSettings s = netA().settings();
  s.format(AdFormat::Banner).fillRate = 0;
  netA().Configure(s);
  auto unfilled = Wired(*this, BannerView::Create("banner-1", AdSize::Banner, AdPosition::Top));
  unfilled->LoadAd({});
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"load-failed:1", "load-failed:3"}));
  EXPECT_FALSE(engine::uitest::IsShown("AdBannerBody"));
}

struct Placed {
  AdPosition position;
  AdSize size;
  // Screen y grows upwards: the top cases expect the display height, the bottom ones 0.
  glm::vec2 expectCorner;  // the corner of the screen the banner's matching corner sits at
  glm::ivec2 expectSize;
};

TEST_F(AdsTest, BannerSitsAtItsPositionWithItsSize) {
  const float w = static_cast<float>(engine::Display::width());
  const float hgt = static_cast<float>(engine::Display::height());
  const Placed cases[] = {
      {AdPosition::Top, AdSize::Banner, {w / 2, hgt}, {320, 50}},
      {AdPosition::Bottom, AdSize::Custom(468, 90), {w / 2, 0}, {468, 90}},
      {AdPosition::BottomLeft, AdSize::MediumRectangle, {0, 0}, {300, 250}},
      {AdPosition::TopRight, AdSize::Banner, {w, hgt}, {320, 50}},
      {AdPosition::Bottom,
       AdSize::AnchoredAdaptive(AdSize::FullWidth),
       {w / 2, 0},
       {static_cast<int>(w), 90}},
  };
  for (const Placed& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    auto view = BannerView::Create("banner-1", c.size, c.position);
    view->LoadAd({});
    Settle();
    const auto rect = engine::uitest::ScreenRect("AdBannerBody");
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->width, static_cast<float>(c.expectSize.x));
    EXPECT_FLOAT_EQ(rect->height, static_cast<float>(c.expectSize.y));
    // The anchor is a fraction of the banner's own size. For the 468 wide banner at the bottom
    // centre it is 0.5 across, so rect x + 234 must be w / 2.
    const glm::vec2 anchor = AnchorOf(c.position);
    EXPECT_NEAR(rect->x + anchor.x * rect->width, c.expectCorner.x, 0.5f);
    EXPECT_NEAR(rect->y + anchor.y * rect->height, c.expectCorner.y, 0.5f);
    // Removed before the next case, whose lookup by name could otherwise find this banner.
    view->Destroy();
    h.Step();
  }
}

TEST_F(AdsTest, CollapsibleBannerStartsExpandedAndCollapsesOnItsButton) {
  auto view = Wired(*this, BannerView::Create("banner-c", AdSize::Banner, AdPosition::Bottom));
  view->LoadAd(AdRequest{{{"collapsible", "bottom"}}, {}});
  Settle();
  EXPECT_TRUE(view->IsCollapsible());
  // Three times the 50 of a plain banner while expanded; the button brings it back to 50.
  EXPECT_FLOAT_EQ(engine::uitest::ScreenRect("AdBannerBody")->height, 150.0f);
  ASSERT_TRUE(engine::uitest::ClickButton("AdCollapseButton"));
  h.Step();
  EXPECT_TRUE(view->collapsed());
  EXPECT_FLOAT_EQ(engine::uitest::ScreenRect("AdBannerBody")->height, 50.0f);
  EXPECT_FALSE(engine::uitest::IsShown("AdCollapseButton"));

  // Without the collapsible extra a banner is an ordinary one. The first banner is still up, so
  // the view itself is asked, not the screen.
  auto plain = BannerView::Create("banner-p", AdSize::Banner, AdPosition::Top);
  plain->LoadAd({});
  Settle();
  EXPECT_FALSE(plain->IsCollapsible());
}

TEST_F(AdsTest, BannerClickRaisesClickThenAnOpenCloseOfNothing) {
  auto view = BannerView::Create("banner-1", AdSize::Banner, AdPosition::Top);
  view->LoadAd({});
  Settle();
  // Wired only after the load, so loaded, impression and paid are missing from the list compared
  // below.
  Wired(*this, view);
  ASSERT_TRUE(engine::uitest::ClickButton("AdBannerBody"));
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"click", "opened", "closed"}));
}

TEST_F(AdsTest, NetworkBBannerLoadsAtItsPositionCodeAndIsDestroyed) {
  std::vector<ImpressionData> impressions;
  netB().OnImpressionDataReady.AddListener([&](ImpressionData d) { impressions.push_back(d); });
  netB().banner.OnAdLoaded.AddListener([this](AdInfo i) { Note("loaded:" + i.adUnit); });
  netB().banner.OnAdLoadFailed.AddListener(
      [this](AdError e) { Note(fmt::format("load-failed:{}", e.GetCode())); });
  netB().LoadBanner(BannerSize::Banner, BannerPosition::Top);  // before Init
  Settle();
  netB().Init("key");
  Settle();
  netB().LoadBanner(BannerSize::Custom(468, 90), static_cast<BannerPosition>(2));
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"load-failed:1", "loaded:banner"}));
  // The load refused before Init counts no impression; the one here comes from the second load.
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].adUnit, "banner");
  const auto rect = engine::uitest::ScreenRect("AdBannerBody");
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->y, 0.0f) << "position code 2 is the bottom";
  EXPECT_FLOAT_EQ(rect->width, 468.0f);
  netB().DestroyBanner();
  h.Step();
  EXPECT_FALSE(netB().bannerLoaded());
  EXPECT_FALSE(engine::uitest::IsShown("AdBannerBody"));
}

}  // namespace
