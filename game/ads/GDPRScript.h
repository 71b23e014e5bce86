#pragma once
// Consent through network A's consent module, on the splash: ask for an update, show the form if
// the module says one is required, initialise network A once ads may be requested, and show the
// form again while consent is still required. Errors are logged; the game carries on.

#include <memory>

#include "engine/core/Component.h"

namespace kit {
class ConsentForm;
}

namespace game {

class GDPRScript : public engine::Behaviour {
 public:
  std::shared_ptr<kit::ConsentForm> _consentForm;

  void Start() override;

 private:
  void LoadConsentForm();
};

}  // namespace game
