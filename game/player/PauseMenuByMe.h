#pragma once
// The free-play pause panel: resume hands the pause button back and restarts the game clock;
// restart takes the player out of any vehicle first, home goes to the main menu. Both leave with an
// interstitial and a silent radio. Its waits run on real time, since the game is stopped meanwhile.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace game {

class PauseMenuByMe : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loadingPanel;

  void Resume();
  void Restart();
  void Home();

 private:
  engine::Coroutine ReloadSoon();
};

}  // namespace game
