/*
 * Runs the consent flow from local settings and keeps its results in Prefs.
 * RequestConsentInfoUpdate must succeed first: it sets the status and `updated_`, without which
 * LoadForm gives an error. A loaded form leads back to ShowForm, whose view reports to
 * RecordAnswer. The module delivers its results through Later, as tasks on the main-thread queue,
 * so callers are not called back from inside their own call. Those tasks check `life_` and do
 * nothing once the module is gone.
 */
#include "kit/consent/ConsentModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueueSystem.h"
#include "engine/core/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "kit/consent/ConsentForm.h"
#include "kit/consent/ConsentFormView.h"
#include "kit/consent/ConsentUi.h"

namespace kit {
namespace {

// Prefs hold a plain integer, so a value below 0 or above Obtained is read as Unknown instead of
// being cast to a status that does not exist.
ConsentStatus StoredStatus() {
  const int v = engine::Prefs::GetInt(ConsentModule::kStatusKey, 0);
  return v >= 0 && v <= static_cast<int>(ConsentStatus::Obtained) ? static_cast<ConsentStatus>(v)
                                                                  : ConsentStatus::Unknown;
}

const char* Name(ConsentGeography g) { return g == ConsentGeography::EEA ? "EEA" : "NotEEA"; }

}  // namespace

ConsentModule::ConsentModule() : ConsentModule(LoadConsentModuleSettings()) {}

ConsentModule::ConsentModule(ConsentModuleSettings settings)
    : settings_(std::move(settings)),
      status_(StoredStatus()),
      mainThread_(engine::MainThreadQueueSystem::Get().poster()) {}

// Destroying the view makes it report an empty answer, but the caller's `done` does not run:
// either the handler or the task it posts finds `life_` expired.
ConsentModule::~ConsentModule() {
  // A form left on screen would ask a question nobody hears the answer to.
  if (ConsentFormView* view = formView_.get(); view && !view->answered())
    engine::Destroy(&view->gameObject());
}

ConsentModule& ConsentModule::Install(engine::Engine& engine) {
  engine::UiSystem::Install(engine);
  if (auto* existing = engine.FindSystem<ConsentModule>()) return *existing;
  return *engine.AddOwnedSystem(std::make_unique<ConsentModule>());
}

// An installed module keeps its status and takes the new settings. Tasks already waiting read
// `settings_` when they run, so they see the new values too, though their delay was fixed when
// they were posted.
ConsentModule& ConsentModule::Install(engine::Engine& engine, ConsentModuleSettings settings) {
  engine::UiSystem::Install(engine);
  if (auto* existing = engine.FindSystem<ConsentModule>()) {
    existing->settings_ = std::move(settings);
    return *existing;
  }
  return *engine.AddOwnedSystem(std::make_unique<ConsentModule>(std::move(settings)));
}

ConsentModule* ConsentModule::Find() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->FindSystem<ConsentModule>() : nullptr;
}

bool ConsentModule::canRequestAds() const {
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

// Once consent is obtained, the stored answer decides. With NotRequired, ads may be personalised
// unless the last update was tagged under age, so such a user can have canRequestAds() true and
// this false. Any other status gives false.
bool ConsentModule::personalizedAdsAllowed() const {
  if (status_ == ConsentStatus::Obtained) return engine::Prefs::GetInt(kPersonalizedKey, 0) == 1;
  return status_ == ConsentStatus::NotRequired && engine::Prefs::GetInt(kUnderAgeKey, 0) == 0;
}

// An answered view may still exist for a while, so a live reference alone does not mean that a
// form is open.
bool ConsentModule::formShowing() const {
  const ConsentFormView* view = formView_.get();
  return view && !view->answered();
}

void ConsentModule::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                             ConsentCompletion done) {
  Later(
      [this, parameters, done = std::move(done)] {
        // A failed update leaves the status and `updated_` as they were, so results of an earlier
        // successful update stay usable.
        if (settings_.updateError) {
          engine::Log::Warning("consent: information update failed: {}", *settings_.updateError);
          if (done) done(ConsentError{ConsentErrorCode::Network, *settings_.updateError});
          return;
        }
        ApplyUpdate(parameters);
        if (done) done(std::nullopt);
      },
      settings_.responseDelaySeconds);
}

void ConsentModule::ApplyUpdate(const ConsentRequestParameters& parameters) {
  ConsentGeography geography = settings_.geography;
  const ConsentDebugSettings& debug = parameters.debugSettings;
  const auto& ids = debug.testDeviceIds;
  // The debug geography counts only when this device's id is in the request's test list; otherwise
  // the configured one stands.
  if (debug.geography != DebugGeography::Disabled &&
      std::find(ids.begin(), ids.end(), settings_.deviceId) != ids.end()) {
    geography = debug.geography == DebugGeography::EEA ? ConsentGeography::EEA : ConsentGeography::NotEEA;
  }
  const bool underAge = parameters.tagForUnderAgeOfConsent;
  engine::Prefs::SetInt(kUnderAgeKey, underAge ? 1 : 0);
  ConsentStatus status = ConsentStatus::NotRequired;
  // The under-age tag wins over geography and gives NotRequired everywhere. Otherwise, where
  // consent is required, the stored answer decides: a user who answered in an earlier session
  // becomes Obtained without seeing the form again.
  if (!underAge && settings_.RequiredIn(geography)) {
    status = engine::Prefs::GetInt(kAnsweredKey, 0) == 1 ? ConsentStatus::Obtained : ConsentStatus::Required;
  }
  updated_ = true;
  SetStatus(status);
  engine::Log::Info("consent: information updated ({}{}): {}", Name(geography), underAge ? ", under age" : "",
                    ToString(status));
}

void ConsentModule::LoadAndShowConsentFormIfRequired(ConsentCompletion done) {
  if (!updated_) {
    Complete(std::move(done),
             ConsentError{ConsentErrorCode::InvalidOperation, "consent information has not been updated"});
    return;
  }
  // Obtained and NotRequired complete without an error and without a form, so this can be called
  // at each start.
  if (status_ != ConsentStatus::Required) {
    Complete(std::move(done), std::nullopt);
    return;
  }
  LoadForm([done = std::move(done)](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
    if (error) {
      if (done) done(std::move(error));
      return;
    }
    // The form may be released right after this call, since the view's handler holds the module
    // and `done` but not the form.
    form->Show(done);
  });
}

void ConsentModule::LoadForm(FormLoaded done) {
  Later(
      [this, done = std::move(done)] {
        std::optional<ConsentError> error;
        // Checked when the task runs, not when LoadForm is called, so an update that finishes
        // during the delay counts. Only the first matching error is reported.
        if (!updated_) {
          error =
              ConsentError{ConsentErrorCode::InvalidOperation, "consent information has not been updated"};
        } else if (!settings_.formAvailable) {
          error = ConsentError{ConsentErrorCode::FormUnavailable, "no consent form is available"};
        } else if (settings_.formLoadError) {
          error = ConsentError{ConsentErrorCode::Network, *settings_.formLoadError};
        }
        if (!done) return;
        if (error) {
          done(nullptr, std::move(error));
        } else {
          // The form gets a bare pointer to the module and watches `life_` through a weak pointer,
          // so holding a form does not keep the module alive.
          done(std::make_shared<ConsentForm>(ConsentForm::Key{}, *this, life_), std::nullopt);
        }
      },
      settings_.responseDelaySeconds);
}

void ConsentModule::ShowForm(ConsentCompletion done) {
  if (formShowing()) {
    Complete(std::move(done),
             ConsentError{ConsentErrorCode::InvalidOperation, "a consent form is already showing"});
    return;
  }
  // The form may outlive a module that was not given to the engine; then its answer goes nowhere.
  auto answered = [this, life = std::weak_ptr<const int>(life_),
                   done = std::move(done)](std::optional<bool> personalized) {
    // This must come before any use of `this`, which the lambda holds as a bare pointer.
    if (life.expired()) return;
    if (personalized) {
      // Recorded before the completion is posted, so `done` already sees the Obtained status and
      // the stored choice.
      RecordAnswer(*personalized);
      Complete(done, std::nullopt);
    } else {
      Complete(done,
               ConsentError{ConsentErrorCode::Internal, "the consent form was closed without an answer"});
    }
  };
  formView_ = ConsentFormView::Build(settings_.form, kConsentSortingOrder, std::move(answered));
  engine::Log::Info("consent: form shown");
}

void ConsentModule::RecordAnswer(bool personalized) {
  engine::Prefs::SetInt(kAnsweredKey, 1);
  engine::Prefs::SetInt(kPersonalizedKey, personalized ? 1 : 0);
  SetStatus(ConsentStatus::Obtained);
  engine::Log::Info("consent: obtained ({})", personalized ? "personalised ads" : "non-personalised ads");
}

// Clearing `updated_` means a new information update is needed before a form can be loaded.
void ConsentModule::Reset() {
  engine::Prefs::SetInt(kAnsweredKey, 0);
  engine::Prefs::SetInt(kPersonalizedKey, 0);
  engine::Prefs::SetInt(kUnderAgeKey, 0);
  updated_ = false;
  SetStatus(ConsentStatus::Unknown);
}

// Memory and Prefs change together, so the next module starts from the last status through
// StoredStatus. `updated_` is not stored, so a restored status does not replace an update.
void ConsentModule::SetStatus(ConsentStatus status) {
  status_ = status;
  engine::Prefs::SetInt(kStatusKey, static_cast<int>(status));
}

// The result is posted even with no delay. An empty `done` posts nothing.
void ConsentModule::Complete(ConsentCompletion done, std::optional<ConsentError> error, double delay) {
  if (!done) return;
  Later([done = std::move(done), error = std::move(error)] { done(error); }, delay);
}

void ConsentModule::Later(std::function<void()> fn, double delay) {
  // Real time: the consent flow runs while an ad or a paused menu holds the game at speed 0.
  mainThread_.PostAfter(
      delay,
      [life = std::weak_ptr<const int>(life_), fn = std::move(fn)] {
        // A queued task can outlast the module, and `fn` usually holds a bare `this`, so the weak
        // token is tested just before the call.
        if (!life.expired()) fn();
      },
      "consent");
}

}  // namespace kit
