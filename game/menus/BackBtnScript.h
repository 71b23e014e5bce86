#pragma once
// For overlays with a close button: the currency bar hides while the overlay is up, and closing
// asks for an interstitial as the overlay goes.

#include "engine/core/Component.h"

namespace game {

class BackBtnScript : public engine::Behaviour {
 public:
  void Start() override;
  void OnDisable() override;

  void Close();
};

}  // namespace game
