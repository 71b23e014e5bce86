#pragma once
// The level-fail panel: the game stands still behind it; restart the level or go to the menu.
// Its waits run on real time, since game speed is 0 while it is open.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace game {

class LevelFailListener : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loadingPanel;

  void Restart();
  void Menu();

  void Start() override;

 private:
  engine::Coroutine Reload();
  engine::Coroutine ToMenu();
  bool leaving_ = false;
};

}  // namespace game
