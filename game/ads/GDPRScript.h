#pragma once
// Consent through network A's consent module, on the splash: ask for an update, show the form if
// the module says one is required, initialise network A once ads may be requested, and show the
// form again while consent is still required. Errors are logged; the game carries on.

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace kit {
class ConsentForm;
}

namespace game {

class GDPRScript : public engine::Behaviour {
 public:
  std::shared_ptr<kit::ConsentForm> _consentForm;
  // The developers' test device (as the consent module names it), which always gets the EEA
  // geography and so the form. Empty: no device is singled out.
  std::string testDeviceId;

  void Start() override;

 private:
  void LoadConsentForm();
};

}  // namespace game
