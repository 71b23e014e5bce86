#pragma once
// The game's own consent dialog, shown on request: one "Ads" section with a toggle and the
// privacy-policy links. The answer is stored, game speed returns to 1 and both networks are
// initialised again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class GDPRManager : public engine::Behaviour {
 public:
  static constexpr std::string_view ADS_PERSONALIZATION_CONSENT = "Ads";

  // First one wins; an empty slot is filled from the scene.
  static GDPRManager* Instance();

  // The privacy-policy pages the dialog links to; empty addresses are left out.
  std::vector<std::string> privacyLinks;

  void Awake() override;

  // Starts the dialog and sets game speed to 0 until it is answered.
  void ShowGDPR();
  void TermsOfServiceDialogClosed();

 private:
  engine::Coroutine ConsentDialogSequence();
};

}  // namespace game
