/*
 * Chains the consent steps through nested callbacks, each started by the success of the one
 * before: info update, required form, network initialisation, then LoadConsentForm. An error is
 * logged and ends the chain at that step. LoadConsentForm calls itself after a form is dismissed,
 * so it repeats until the consent status stops it. The callbacks hold a Ref to the component,
 * which may be gone when they run.
 */
#include "game/ads/GDPRScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/ads_sdk/MobileAdsSim.h"
#include "kit/consent/ConsentForm.h"
#include "kit/consent/ConsentModule.h"

namespace game {

namespace {
// The developers' test phone, hashed as the consent module reports it: it always sees the form.
constexpr const char* kTestDevice = "333422B3F7088CEC57E7E9C24342C760";

kit::ConsentModule& Module() { return kit::ConsentModule::Install(engine::Engine::Get()); }
}  // namespace

void GDPRScript::Start() {
  kit::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugSettings.geography = kit::DebugGeography::EEA;
  parameters.debugSettings.testDeviceIds = {kTestDevice};
  engine::Ref<GDPRScript> self(this);
  Module().RequestConsentInfoUpdate(parameters, [self](std::optional<kit::ConsentError> error) {
    if (error) {
      engine::Log::Error(error->message);
      engine::Log::Error("Pelda Consent{}", error->message);
      return;
    }
    Module().LoadAndShowConsentFormIfRequired([self](std::optional<kit::ConsentError> formError) {
      if (formError) {
        engine::Log::Error(formError->message);
        return;
      }
      // Without permission to request ads the chain stops here: the network is not initialised and
      // LoadConsentForm does not run.
      if (!Module().canRequestAds()) return;
      kit::ads::AdsSimulator::Get().networkA().Initialize([self](const kit::ads::InitializationStatus&) {
        if (GDPRScript* me = self.get()) me->LoadConsentForm();
      });
    });
  });
}

void GDPRScript::LoadConsentForm() {
  engine::Ref<GDPRScript> self(this);
  Module().LoadForm(
      [self](const std::shared_ptr<kit::ConsentForm>& form, const std::optional<kit::ConsentError>& error) {
        GDPRScript* me = self.get();
        if (!me) return;
        if (error) {
          engine::Log::Error(error->message);
          engine::Log::Error("Pelda Consent{}", error->message);
          return;
        }
        me->_consentForm = form;
        // The form is stored even when it is not shown; a status other than Required is what ends
        // the repetition.
        if (Module().consentStatus() != kit::ConsentStatus::Required || !form) return;
        form->Show([self](std::optional<kit::ConsentError> showError) {
          if (showError) {
            engine::Log::Error(showError->message);
            engine::Log::Error("Pelda Consent OnShowForm: {}", showError->message);
            return;
          }
          // A dismissed form is not shown again: a fresh one is loaded, and the status is read
          // anew in that load's callback.
          if (GDPRScript* again = self.get()) again->LoadConsentForm();
        });
      });
}

}  // namespace game
