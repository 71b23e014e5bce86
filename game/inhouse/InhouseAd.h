#pragma once
// Makes the full-screen in-house view behave like an interstitial: while its window is up the game
// is paused (game speed 0, audio paused) and the network banners are away; after `delay` seconds
// of real time the delayed events run (typically revealing the close button). When the window
// goes, audio and game speed return to exactly what they were and the banner comes back.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace game {

class InhouseAd : public engine::Behaviour {
 public:
  float delay = 3;  // seconds of real time
  engine::Signal<> OnEnableEvents{"OnEnableEvents"};
  engine::Signal<> DelayEvents{"DelayEvents"};
  float currentTimeScale = 1;  // game speed saved while the window is up

  void OnEnable() override;
  void OnDisable() override;
  // The ad layer sets game speed 1 right after asking for this view (its reload): the view holds
  // it at 0 for as long as it is up, so the game never runs behind a full-screen ad.
  void LateUpdate() override;

  void Pause();
  void Resume();

 private:
  engine::Coroutine DelaySequence();
  bool paused_ = false;
  bool audioWasPaused_ = false;
};

}  // namespace game
