#pragma once
// The exit confirmation: yes leaves the game (after an interstitial had its chance), no goes back
// to the main menu.

#include "engine/core/Component.h"

namespace game {

class ExitMenuListener : public engine::Behaviour {
 public:
  void Yes();
  void Decline();
  void MoreGames();

 private:
  engine::Coroutine QuitSoon();
};

}  // namespace game
