// Consent (the network's consent module on the splash, the game's own dialog), native-box mode
// and the developers' ad test panel.

#include <gtest/gtest.h>

#include "content/ads/AdsObject.h"
#include "content/ads/TestAdsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "game/ads/GDPRManager.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/TestAdsScript.h"
#include "kit/consent/ConsentModule.h"
#include "tests/game/ads/AdsGame.h"

namespace ads_test {
namespace {

using engine::uitest::ClickButton;
using kit::ads::AdStep;

// Left alone, the switch stores NPA as 1; flipped, it stores 0. Both runs end with GDPR at 1,
// which is written on accept and not when the dialog opens.
TEST(ConsentDialog, TheAnswerIsStoredAndTheNetworksAreInitialisedAgain) {
  const struct {
    bool switchOff;
    int npa;
  } cases[] = {{false, 1}, {true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switchOff);
    AdsGame g;
    g.PastStartUp();
    // Start-up can log this line as well, so the count so far is the base and one more is expected
    // after the answer.
    const int inits = g.game.log().Count("pelda => Ads Init");
    game::GDPRManager::Instance()->ShowGDPR();
    g.Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("GDPR"));
    if (c.switchOff) {
      ASSERT_TRUE(ClickButton("ConsentToggle_Ads").ok);
    }
    g.Seconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // stays paused while the dialog is open
    ASSERT_TRUE(ClickButton("ConsentAccept").ok);
    g.Step(3);
    EXPECT_EQ(engine::Prefs::GetInt("NPA", -1), c.npa);
    EXPECT_EQ(engine::Prefs::GetInt("GDPR", -1), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(g.game.log().Count("pelda => Ads Init"), inits + 1);
  }
}

// A failed update ends the flow with no form and no initialisation. A failed form load still
// initialises the network. Where a form is required, initialisation waits for the answer. Both
// failures are logged twice, once bare and once with "Pelda Consent" joined directly to the text.
TEST(ConsentModuleFlow, FormsInitialisationAndErrors) {
  const struct {
    const char* name;
    kit::ConsentGeography geography;
    std::optional<std::string> updateError, formLoadError;
    bool formShown;
    bool initialised;  // network A initialised by the flow
    std::vector<std::string> errors;
  } cases[] = {
      {"required", kit::ConsentGeography::EEA, {}, {}, true, true, {}},
      {"not required", kit::ConsentGeography::NotEEA, {}, {}, false, true, {}},
      {"update fails",
       kit::ConsentGeography::EEA,
       "offline",
       {},
       false,
       false,
       {"offline", "Pelda Consentoffline"}},
      {"form load fails",
       kit::ConsentGeography::NotEEA,
       {},
       "no form",
       false,
       true,
       {"no form", "Pelda Consentno form"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything below happens well inside the facade's first 1.5 s, before it initialises the
    // networks itself: only the consent flow can have initialised network A.
    AdsGame g;
    // The module is installed and set up before the first frame, so the flow meets these settings
    // from its start. A delay of 0 gets the answers in within the few frames stepped below.
    kit::ConsentModule& module = kit::ConsentModule::Install(g.game.engine());
    module.settings().geography = c.geography;
    module.settings().updateError = c.updateError;
    module.settings().formLoadError = c.formLoadError;
    module.settings().responseDelaySeconds = 0;
    // The start-up scene places one already.
    if (!engine::GameObject::Find("GDPR")) content::AddConsentObject();
    g.Step(4);
    const bool shown = g.game.h().Find("ConsentForm") != nullptr;
    EXPECT_EQ(shown, c.formShown);
    if (shown) {
      EXPECT_FALSE(g.networkA().initialized());  // ads wait for the answer
      ASSERT_TRUE(ClickButton("ConsentFormConsent").ok);
      g.Step(6);
      EXPECT_EQ(module.consentStatus(), kit::ConsentStatus::Obtained);
      EXPECT_FALSE(g.game.h().Find("ConsentForm"));  // obtained: the form cycle ends
    }
    g.Step(4);
    EXPECT_EQ(g.networkA().initialized(), c.initialised);
    for (const auto& e : c.errors) EXPECT_TRUE(g.game.log().Has(engine::LogLevel::Error, e)) << e;
    if (c.errors.empty()) {
      EXPECT_EQ(g.game.log().CountLevel(engine::LogLevel::Error), 0) << g.game.log().Dump();
    }
    // The form object is kept even when it was not shown: the "not required" row loads one too.
    // The row with the failed load is left out, having no form to keep.
    if (c.initialised && !c.formLoadError) {
      auto* script = engine::GameObject::Find("GDPR")->GetComponent<game::GDPRScript>();
      EXPECT_TRUE(script->_consentForm);
    }
  }
}

std::string DebugText() {
  engine::GameObject* go = engine::GameObject::Find("debugText");
  return go ? go->GetComponent<engine::Text>()->text : "<none>";
}

// Opening the panel enters native-box mode, and each click on NativeState swaps the two gates. The
// view behind the shut gate goes out of sight and the other one appears. A red button stands for
// banner mode, green for native-box mode.
TEST(NativeMode, TheTestPanelSwitchesBetweenBannerAndNativeBox) {
  AdsGame g;
  g.PastStartUp();
  // Start-up must have left a visible banner, or finding it hidden below would prove nothing about
  // the panel.
  ASSERT_TRUE(g.admob().bannerView && g.admob().bannerView->visible());
  content::ShowTestAdsPanel();
  g.Step(3);
  EXPECT_EQ(DebugText(), "CanShowAppOpen: True");
  // The panel's native screen starts active: native-box mode.
  EXPECT_FALSE(g.gates().CanShowBanner);
  EXPECT_TRUE(g.gates().CanShowNative);
  EXPECT_FALSE(g.admob().bannerView->visible());
  ASSERT_TRUE(g.admob().nativeBanner);
  EXPECT_TRUE(g.admob().nativeBanner->visible());

  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
  const auto* button = engine::GameObject::Find("NativeState")->GetComponent<engine::Image>();
  ASSERT_TRUE(ClickButton("NativeState").ok);
  g.Step(2);
  EXPECT_EQ(button->color, red);
  EXPECT_TRUE(g.gates().CanShowBanner);
  EXPECT_FALSE(g.gates().CanShowNative);
  // A missing box counts as hidden: whether it is destroyed or just made invisible is left open
  // here.
  EXPECT_FALSE(g.admob().nativeBanner && g.admob().nativeBanner->visible());
  ASSERT_TRUE(g.admob().bannerView);
  EXPECT_TRUE(g.admob().bannerView->visible());

  ASSERT_TRUE(ClickButton("NativeState").ok);
  g.Step(2);
  EXPECT_EQ(button->color, green);
  EXPECT_FALSE(g.gates().CanShowBanner);
  EXPECT_TRUE(g.admob().nativeBanner && g.admob().nativeBanner->visible());
}

TEST(NativeMode, ANativeFailureShowsTheInHouseNativeBox) {
  // The native box draws on the banner format's fill, so a zero rate there makes its request fail
  // while network A's other formats keep their rates.
  AdsGame g(FilledOptions({.bannerA = 0}));
  g.PastStartUp();
  content::ShowTestAdsPanel();
  g.Seconds(0.5);
  EXPECT_FALSE(g.admob().nativeBanner);
  EXPECT_TRUE(g.inHouse().NativeInHouse->shown());
  // Leaving native-box mode takes the in-house box down too.
  ASSERT_TRUE(ClickButton("NativeState").ok);
  g.Step(2);
  EXPECT_FALSE(g.inHouse().NativeInHouse->shown());
}

TEST(TestPanel, ButtonsFireTheFacade) {
  AdsGame g(FilledOptions({.b = 0}));
  // Queued before start-up so that the ads loaded there follow these scripts. Network B fills
  // nothing, which leaves both shows to A. The Reward step between Open and Close is what grants
  // the reward, and the closing steps clear the screen for the next button.
  g.networkA().ScriptNext(AdFormat::Rewarded, {.show = {AdStep::Open, AdStep::Reward, AdStep::Close}});
  g.networkA().ScriptNext(AdFormat::Interstitial, {.show = {AdStep::Open, AdStep::Close}});
  g.PastStartUp();
  content::ShowTestAdsPanel();
  g.Step(2);
  ASSERT_TRUE(ClickButton("ShowRewardedAds").ok);
  g.Step(6);
  EXPECT_EQ(g.game.log().Count("Reward Granted"), 1);
  ASSERT_TRUE(ClickButton("ShowAds").ok);
  g.Step(6);
  EXPECT_EQ(g.EventCount("ADMOB_Inter_End"), 1);
  g.ads().collapsibleBanner = game::BannerType::SmallBanner;
  // In native-box mode (the panel's screen is on) the banner gate is shut.
  ASSERT_TRUE(ClickButton("ShowCollapsibleBanner").ok);
  g.Step(2);
  EXPECT_FALSE(g.Logged("pelda => Requsting Admob Collapsible Banner"));
  ASSERT_TRUE(ClickButton("NativeState").ok);
  // Same button and same banner type as before: what changed is the gate, opened by the
  // NativeState click, so the request line now appears.
  ASSERT_TRUE(ClickButton("ShowCollapsibleBanner").ok);
  g.Step(2);
  EXPECT_TRUE(g.Logged("pelda => Requsting Admob Collapsible Banner"));
}

}  // namespace
}  // namespace ads_test
