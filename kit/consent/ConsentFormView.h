#pragma once
// The consent module's form on screen: its title, its message and two answers. Either answer
// counts as consent obtained; they differ in whether ads may be personalised.
//
// Object names (stable, for tests): root "ConsentForm", shade "ConsentFormBlocker", panel
// "ConsentFormPanel", texts "ConsentFormTitle", "ConsentFormMessage", buttons "ConsentFormConsent"
// and "ConsentFormDoNotConsent".

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "kit/consent/ConsentModuleSettings.h"

namespace kit {

class ConsentFormView : public engine::Behaviour {
 public:
  // Hears true (consent) or false (do not consent) once; nullopt when the form's objects were
  // destroyed before an answer.
  using AnswerHandler = std::function<void(std::optional<bool> personalized)>;

  static ConsentFormView* Build(const ConsentFormTexts& texts, int sortingOrder, AnswerHandler onAnswer);

  bool answered() const { return done_; }
  void OnDestroy() override;

 private:
  void Finish(std::optional<bool> personalized);

  AnswerHandler onAnswer_;
  bool done_ = false;
};

}  // namespace kit
