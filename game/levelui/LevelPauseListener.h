#pragma once
// The pause panel of a level: resume hands the HUD's pause button back and restarts the game
// clock; restart and menu leave after a real-time wait, since the game is stopped meanwhile.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace game {

class LevelPauseListener : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loadingPanel;

  void Resume();
  void Restart();
  void Menu();

  void Start() override;

 private:
  engine::Coroutine Reload();
  engine::Coroutine ToMenu();
  bool leaving_ = false;
};

}  // namespace game
