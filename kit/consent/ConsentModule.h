#pragma once
// The ad vendor's consent module, desktop edition: it decides whether this user must be asked
// for consent before ads are requested, shows its own consent form, and remembers the answer
// across runs in the store (keys "consent.status", "consent.answered", "consent.personalized",
// "consent.underAge").
//
//   module.RequestConsentInfoUpdate(params, [](auto error) {
//     if (!error) module.LoadAndShowConsentFormIfRequired([](auto formError) { ... });
//   });
//   if (module.canRequestAds()) ...
//
// Whether consent is required follows the geography: the settings' real one, or the debug
// geography of the request parameters when this device is one of their test devices. Updates
// and form loads answer after the settings' delay in unscaled time (0: the next frame), in the
// input phase; a shown form completes on the frame after the user answered. Every completion
// runs once, on the main thread, guarded (a failing callback is logged, the module goes on).

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "kit/consent/ConsentModuleSettings.h"
#include "kit/consent/ConsentTypes.h"

namespace engine {
class Engine;
}

namespace kit {

class ConsentForm;
class ConsentFormView;

class ConsentModule : public engine::EngineSystem {
 public:
  using FormLoaded =
      std::function<void(std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error)>;

  static constexpr std::string_view kStatusKey = "consent.status";
  static constexpr std::string_view kAnsweredKey = "consent.answered";
  static constexpr std::string_view kPersonalizedKey = "consent.personalized";
  static constexpr std::string_view kUnderAgeKey = "consent.underAge";

  // With the shipped settings (assets/consent/consent_module.json).
  ConsentModule();
  explicit ConsentModule(ConsentModuleSettings settings);
  ~ConsentModule() override;

  // Adds the module (and the UI system its form needs) to the engine, or returns the one there
  // (given settings then replace its own).
  static ConsentModule& Install(engine::Engine& engine);
  static ConsentModule& Install(engine::Engine& engine, ConsentModuleSettings settings);
  static ConsentModule* Find();

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCompletion done);
  // Loads and shows the form when the status is Required; otherwise completes without showing.
  void LoadAndShowConsentFormIfRequired(ConsentCompletion done);
  // Needs a successful update first and a form to be available.
  void LoadForm(FormLoaded done);

  // The last known status: stored from an earlier run until this run's first update answers.
  ConsentStatus consentStatus() const { return status_; }
  bool canRequestAds() const;
  // Personalised ads: the user consented, or no consent is needed and the user is not a minor.
  bool personalizedAdsAllowed() const;
  // After a successful update in this run.
  bool isConsentFormAvailable() const { return updated_ && settings_.formAvailable; }
  bool formShowing() const;
  // Forgets the stored answer and status, as a fresh install would.
  void Reset();

  const std::string& deviceId() const { return settings_.deviceId; }
  // Changes apply from the next call (tests script geography, delays and failures here).
  ConsentModuleSettings& settings() { return settings_; }

 private:
  friend class ConsentForm;
  void ShowForm(ConsentCompletion done);
  // Runs `done` with `error` after `delay` unscaled seconds (from the next frame on).
  void Complete(ConsentCompletion done, std::optional<ConsentError> error, double delay = 0);
  void Later(std::function<void()> fn, double delay);
  void ApplyUpdate(const ConsentRequestParameters& parameters);
  void RecordAnswer(bool personalized);
  void SetStatus(ConsentStatus status);

  ConsentModuleSettings settings_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool updated_ = false;
  engine::MainThreadQueue::Poster mainThread_;
  engine::Ref<ConsentFormView> formView_;
  // Forms keep a weak copy, so one kept past the module's end reports it instead of crashing.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace kit
