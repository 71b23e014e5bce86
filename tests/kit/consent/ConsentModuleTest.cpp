/*
 * Takes kit::ConsentModule through information update, form and stored answer, checking the status
 * at each stage, and then tests the parser for its settings. Requests report through completions,
 * so a test hands over a callback and steps the harness until the result has arrived. A status
 * starts as Unknown, becomes Required or NotRequired with an update, and Obtained once the user
 * has answered a form. Giving two harnesses the same data folder stands for restarting the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/core/Display.h"
#include "engine/harness/Harness.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiTesting.h"
#include "kit/consent/ConsentForm.h"
#include "kit/consent/ConsentModule.h"
#include "tests/support/RandomBytes.h"

namespace {
namespace uitest = engine::uitest;
using kit::ConsentErrorCode;
using kit::ConsentGeography;
using kit::ConsentStatus;
using kit::DebugGeography;

// What a completion delivered, once it has.
struct Outcome {
  bool done = false;
  std::optional<kit::ConsentError> error;
  // The callback holds a pointer to this Outcome, which therefore must stay in place until the
  // completion has run. Use one Outcome per request, because a second completion fails the test.
  // An empty error means success.
  kit::ConsentCompletion Callback() {
    return [this](std::optional<kit::ConsentError> e) {
      EXPECT_FALSE(done) << "completed twice";
      done = true;
      error = std::move(e);
    };
  }
};

kit::ConsentModuleSettings Settings(ConsentGeography geography) {
  kit::ConsentModuleSettings s;
  // The status table relies on this id: debug geography takes effect there only when "DEV-1" is
  // among the test devices.
  s.deviceId = "DEV-1";
  s.geography = geography;
  return s;
}

// Runs an update that is expected to succeed. The ASSERTs leave only this helper: the test is
// marked as failed, but its caller carries on.
void Update(engine::Harness& h, kit::ConsentModule& m, const kit::ConsentRequestParameters& p = {}) {
  Outcome o;
  m.RequestConsentInfoUpdate(p, o.Callback());
  ASSERT_TRUE(h.StepUntil([&] { return o.done; }, 120));
  ASSERT_FALSE(o.error) << o.error->message;
}

TEST(ConsentModuleTest, StatusFollowsGeographyAndTheFormAnswer) {
  struct Case {
    const char* name;
    ConsentGeography geography;
    DebugGeography debug;
    const char* testDevice;
    bool underAge;
    bool requiredOutsideEEA;
    ConsentStatus afterUpdate;
    const char* click;  // nullptr: no form is expected
    // Whether personalized ads are allowed at the end, after any form has been answered.
    bool personalized;
  };
  // The geography decides unless a debug geography for this very device replaces it. Under age
  // overrules the EEA: no form is shown and ads are allowed, but not personalized ones.
  const Case cases[] = {
      {"not required region", ConsentGeography::NotEEA, DebugGeography::Disabled, "", false, false,
       ConsentStatus::NotRequired, nullptr, true},
      {"EEA, consent", ConsentGeography::EEA, DebugGeography::Disabled, "", false, false,
       ConsentStatus::Required, "ConsentFormConsent", true},
      {"EEA, do not consent", ConsentGeography::EEA, DebugGeography::Disabled, "", false, false,
       ConsentStatus::Required, "ConsentFormDoNotConsent", false},
      {"debug EEA for this test device", ConsentGeography::NotEEA, DebugGeography::EEA, "DEV-1", false, false,
       ConsentStatus::Required, "ConsentFormConsent", true},
      {"debug EEA for another device", ConsentGeography::NotEEA, DebugGeography::EEA, "DEV-2", false, false,
       ConsentStatus::NotRequired, nullptr, true},
      {"debug not EEA for this device", ConsentGeography::EEA, DebugGeography::NotEEA, "DEV-1", false, false,
       ConsentStatus::NotRequired, nullptr, true},
      {"under age is never asked", ConsentGeography::EEA, DebugGeography::Disabled, "", true, false,
       ConsentStatus::NotRequired, nullptr, false},
      {"required everywhere by settings", ConsentGeography::NotEEA, DebugGeography::Disabled, "", false, true,
       ConsentStatus::Required, "ConsentFormConsent", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own harness, so Install finds no answer from an earlier row and starts at
    // Unknown.
    engine::Harness h;
    engine::Display::Set(1280, 720);
    kit::ConsentModuleSettings s = Settings(c.geography);
    s.requiredOutsideEEA = c.requiredOutsideEEA;
    auto& m = kit::ConsentModule::Install(h.engine(), s);
    EXPECT_EQ(m.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(m.canRequestAds());

    kit::ConsentRequestParameters p;
    p.tagForUnderAgeOfConsent = c.underAge;
    p.debugSettings.geography = c.debug;
    // "OTHER" comes first to show that the whole list is searched. With "DEV-2" the device's own
    // id is missing, so the debug EEA is ignored and the NotEEA row stays NotRequired.
    if (*c.testDevice) p.debugSettings.testDeviceIds = {"OTHER", c.testDevice};
    Update(h, m, p);
    EXPECT_EQ(m.consentStatus(), c.afterUpdate);
    // NotRequired permits ads right after the update, while Required holds them back until the
    // form is answered.
    EXPECT_EQ(m.canRequestAds(), c.afterUpdate == ConsentStatus::NotRequired);

    Outcome shown;
    // Called for every row: where no consent is required it completes without an error and without
    // showing a form.
    m.LoadAndShowConsentFormIfRequired(shown.Callback());
    // The form has to load before it can appear, so it is looked for after a few steps.
    h.Step(3);
    EXPECT_EQ(uitest::IsShown("ConsentForm"), c.click != nullptr);
    EXPECT_EQ(m.formShowing(), c.click != nullptr);
    if (c.click) {
      EXPECT_FALSE(shown.done) << "completes only once the user answered";
      ASSERT_TRUE(uitest::ClickButton(c.click));
    }
    ASSERT_TRUE(h.StepUntil([&] { return shown.done; }, 10));
    EXPECT_FALSE(shown.error);
    EXPECT_FALSE(uitest::IsShown("ConsentForm"));
    // Obtained means only that the user has answered. Consenting and refusing both end here and
    // both permit ads; they differ in personalizedAdsAllowed.
    EXPECT_EQ(m.consentStatus(), c.click ? ConsentStatus::Obtained : c.afterUpdate);
    EXPECT_TRUE(m.canRequestAds());
    EXPECT_EQ(m.personalizedAdsAllowed(), c.personalized);
  }
}

TEST(ConsentModuleTest, TheAnswerOutlivesTheRunUntilReset) {
  // The process id keeps test processes that run at the same time out of each other's store.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("consent-store-" + std::to_string(::getpid()));
  // Process ids are reused, so a folder left by an earlier process could hold an answer and spoil
  // the first run.
  std::filesystem::remove_all(folder);
  engine::HarnessOptions options;
  options.dataFolder = folder;
  const kit::ConsentModuleSettings eea = Settings(ConsentGeography::EEA);
  {
    // The enclosing block ends this harness before the next one opens the same folder.
    engine::Harness h(options);
    auto& m = kit::ConsentModule::Install(h.engine(), eea);
    Update(h, m);
    Outcome shown;
    m.LoadAndShowConsentFormIfRequired(shown.Callback());
    h.Step(2);
    // Refusing lets the next run check the stored choice itself through personalizedAdsAllowed,
    // and not just that some answer exists.
    ASSERT_TRUE(uitest::ClickButton("ConsentFormDoNotConsent"));
    ASSERT_TRUE(h.StepUntil([&] { return shown.done; }, 10));
    ASSERT_EQ(m.consentStatus(), ConsentStatus::Obtained);
  }
  {
    // A new run opens the store afresh: the answer is known before any update.
    engine::Harness h(options);
    auto& m = kit::ConsentModule::Install(h.engine(), eea);
    EXPECT_EQ(m.consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(m.canRequestAds());
    EXPECT_FALSE(m.personalizedAdsAllowed());
    Update(h, m);
    // For a new user the same update would give Required; a stored answer keeps the status at
    // Obtained.
    EXPECT_EQ(m.consentStatus(), ConsentStatus::Obtained);
    Outcome shown;
    m.LoadAndShowConsentFormIfRequired(shown.Callback());
    // Completes without a form, since there is nothing left to ask.
    ASSERT_TRUE(h.StepUntil([&] { return shown.done; }, 10));
    EXPECT_FALSE(uitest::IsShown("ConsentForm"));

    // Takes effect at once, before any step, and the next update then treats the user as one who
    // was never asked.
    m.Reset();
    EXPECT_EQ(m.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(m.canRequestAds());
    Update(h, m);
    EXPECT_EQ(m.consentStatus(), ConsentStatus::Required);
  }
  {
    engine::Harness h(options);
    // No update runs here: the Required left by the previous run's last update was stored too, so
    // the status is not Unknown.
    EXPECT_EQ(kit::ConsentModule::Install(h.engine(), eea).consentStatus(), ConsentStatus::Required);
    // The fallback of -1 tells a missing key from a stored 0, so this also shows that the key was
    // written.
    EXPECT_EQ(engine::Prefs::GetInt("consent.answered", -1), 0);
  }
  std::filesystem::remove_all(folder);
}

TEST(ConsentModuleTest, FailuresCompleteWithTheirError) {
  struct Case {
    const char* name;
    // Changes the settings so that one chosen stage fails.
    std::function<void(kit::ConsentModuleSettings&)> script;
    bool update;  // run an information update first
    std::function<void(kit::ConsentModule&, Outcome&)> call;
    ConsentErrorCode code;
    // The status after the failure. It is still the one from before the failing call: Unknown
    // without an update, Required after one in the EEA.
    ConsentStatus status;
  };
  auto loadAndShow = [](kit::ConsentModule& m, Outcome& o) {
    m.LoadAndShowConsentFormIfRequired(o.Callback());
  };
  auto update = [](kit::ConsentModule& m, Outcome& o) { m.RequestConsentInfoUpdate({}, o.Callback()); };
  // Fits LoadForm's two-part result into an Outcome, so that its failures can be checked like the
  // others.
  auto load = [](kit::ConsentModule& m, Outcome& o) {
    m.LoadForm([&o](std::shared_ptr<kit::ConsentForm> form, std::optional<kit::ConsentError> e) {
      // Exactly one of form and error is delivered: the form is null just when there is an error.
      EXPECT_EQ(form == nullptr, e.has_value());
      o.done = true;
      o.error = std::move(e);
    });
  };
  const Case cases[] = {
      {"update fails", [](auto& s) { s.updateError = "offline"; }, false, update, ConsentErrorCode::Network,
       ConsentStatus::Unknown},
      {"form before any update", [](auto&) {}, false, loadAndShow, ConsentErrorCode::InvalidOperation,
       ConsentStatus::Unknown},
      {"form load fails", [](auto& s) { s.formLoadError = "timed out"; }, true, loadAndShow,
       ConsentErrorCode::Network, ConsentStatus::Required},
      {"no form available", [](auto& s) { s.formAvailable = false; }, true, load,
       ConsentErrorCode::FormUnavailable, ConsentStatus::Required},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    kit::ConsentModuleSettings s = Settings(ConsentGeography::EEA);
    // Has to come before Install, which is handed these settings.
    c.script(s);
    auto& m = kit::ConsentModule::Install(h.engine(), s);
    if (c.update) Update(h, m);
    Outcome o;
    c.call(m, o);
    ASSERT_TRUE(h.StepUntil([&] { return o.done; }, 10));
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code, c.code);
    EXPECT_EQ(m.consentStatus(), c.status);
    EXPECT_FALSE(uitest::IsShown("ConsentForm"));
  }
}

TEST(ConsentModuleTest, AFormShowsOnceAndOneAtATime) {
  engine::Harness h;
  auto& m = kit::ConsentModule::Install(h.engine(), Settings(ConsentGeography::EEA));
  Update(h, m);
  std::shared_ptr<kit::ConsentForm> first, second;
  // Several forms may be loaded side by side; the limit of one applies to showing them.
  m.LoadForm([&](auto form, auto) { first = form; });
  m.LoadForm([&](auto form, auto) { second = form; });
  ASSERT_TRUE(h.StepUntil([&] { return first && second; }, 10));

  Outcome a, b;
  first->Show(a.Callback());
  // Refused because the first form is on screen. The first stays open with its own completion
  // pending, so the click below answers that one.
  second->Show(b.Callback());
  ASSERT_TRUE(h.StepUntil([&] { return b.done; }, 10));
  ASSERT_TRUE(b.error);
  EXPECT_EQ(b.error->code, ConsentErrorCode::InvalidOperation);

  ASSERT_TRUE(uitest::ClickButton("ConsentFormConsent"));
  ASSERT_TRUE(h.StepUntil([&] { return a.done; }, 10));
  EXPECT_FALSE(a.error);

  Outcome again;
  // A form can be shown once. No other form is open now, so the error is FormAlreadyUsed instead
  // of InvalidOperation, and asking again takes a newly loaded form.
  first->Show(again.Callback());
  ASSERT_TRUE(h.StepUntil([&] { return again.done; }, 10));
  ASSERT_TRUE(again.error);
  EXPECT_EQ(again.error->code, ConsentErrorCode::FormAlreadyUsed);
  EXPECT_FALSE(uitest::IsShown("ConsentForm"));
}

TEST(ConsentModuleTest, AnswersArriveAfterTheConfiguredDelayWhileTheGameRuns) {
  engine::Harness h;
  h.SetTimeScale(0);  // the delay runs on real time
  kit::ConsentModuleSettings s = Settings(ConsentGeography::NotEEA);
  s.responseDelaySeconds = 0.5;
  auto& m = kit::ConsentModule::Install(h.engine(), s);
  Outcome o;
  m.RequestConsentInfoUpdate({}, o.Callback());
  h.StepSeconds(0.4);
  EXPECT_FALSE(o.done);
  // 0.4 seconds is short of the 0.5 second delay; with these 0.2 the total is 0.6 and the answer
  // must have arrived.
  h.StepSeconds(0.2);
  EXPECT_TRUE(o.done);
  EXPECT_EQ(m.consentStatus(), ConsentStatus::NotRequired);
}

TEST(ConsentModuleSettingsTest, ParsesTheSettingsFileAndABadFieldKeepsItsDefault) {
  struct Case {
    const char* name;
    std::string json;
    // False means that the text is refused as a whole, with an error and no settings.
    bool ok;
    ConsentGeography geography;
    bool requiredInEEA, requiredOutsideEEA;
    // Fields expected to be ignored with a warning while the rest is still read.
    int warnings = 0;
  };
  // A bad field costs only itself. "wrong types" has three, formAvailable, geography and EEA,
  // hence 3 warnings, yet its NotEEA value is still taken. 1e300 is a valid double, so its warning
  // comes from a limit on the delay. The 100000 open brackets must end in an error and not exhaust
  // the stack.
  const Case cases[] = {
      {"empty object keeps defaults", "{}", true, ConsentGeography::NotEEA, true, false},
      {"full", R"({"deviceId":"X","geography":"EEA","consentRequired":{"EEA":false,"NotEEA":true},
                   "responseDelaySeconds":0.1,"updateError":"down","form":{"title":"T"}})",
       true, ConsentGeography::EEA, false, true},
      {"unknown geography", R"({"geography":"Mars","consentRequired":{"NotEEA":true}})", true,
       ConsentGeography::NotEEA, true, true, 1},
      {"wrong types", R"({"formAvailable":"yes","geography":3,"consentRequired":{"EEA":0,"NotEEA":true}})",
       true, ConsentGeography::NotEEA, true, true, 3},
      {"negative delay", R"({"responseDelaySeconds":-1,"geography":"EEA"})", true, ConsentGeography::EEA,
       true, false, 1},
      {"huge delay", R"({"responseDelaySeconds":1e300})", true, ConsentGeography::NotEEA, true, false, 1},
      {"not an object", "[1,2]", false, {}, false, false},
      {"damaged", "{\"geography\":", false, {}, false, false},
      {"nested far too deep", "{\"form\":" + std::string(100000, '['), false, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // Made anew for each row, so the count below covers only this row's warnings.
    engine::LogCapture log;
    const auto s = kit::ParseConsentModuleSettings(c.json, error);
    // Must be an ASSERT, because s is dereferenced further down whenever ok is true.
    ASSERT_EQ(s.has_value(), c.ok) << error;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warnings) << log.Dump();
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(s->geography, c.geography);
    EXPECT_EQ(s->requiredInEEA, c.requiredInEEA);
    EXPECT_EQ(s->requiredOutsideEEA, c.requiredOutsideEEA);
  }
  std::string error;
  // Picks the "full" row by its position, so it has to remain the second one.
  const auto full = kit::ParseConsentModuleSettings(cases[1].json, error);
  EXPECT_EQ(full->deviceId, "X");
  EXPECT_EQ(full->updateError, "down");
  EXPECT_EQ(full->form.title, "T");
  // The row's form object sets only the title, so the button text keeps its default.
  EXPECT_EQ(full->form.consentText, "Consent");
  for (const std::string& text : testing_support::RandomInputs(51, 40)) {
    engine::LogCapture quiet;
    std::string why;
    if (!kit::ParseConsentModuleSettings(text, why)) {
      // Arbitrary text may be accepted or refused, but a refusal must say why.
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST(ConsentModuleSettingsTest, TheShippedSettingsAreReadable) {
  engine::Harness h;
  // Uses the path constant from the settings type, so moving or damaging the asset fails here.
  const auto text = engine::Assets::ReadText(kit::ConsentModuleSettings::kAssetPath);
  ASSERT_TRUE(text);
  std::string error;
  EXPECT_TRUE(kit::ParseConsentModuleSettings(*text, error)) << error;
}

}  // namespace
