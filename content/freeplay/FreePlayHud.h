#pragma once
// The free-play HUD: pause, hearts, the fade panel, the vehicle and on-foot control panels and
// the enter and leave buttons, each wired to Game_Manager. The buttons are named after what they
// call, so a test or a script clicks them as a player taps them; HudKeys gives them the keys.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {
class Game_Manager;
}

namespace content {

// Builds the HUD under a new "hudMain" canvas and hands its parts to `gm`.
engine::GameObject* BuildFreePlayHud(game::Game_Manager& gm);

// F presses whichever enter or leave button is shown, C the camera button, Esc the pause button:
// the keys do exactly what tapping does, no more (a hidden button is not pressed).
class HudKeys : public engine::Behaviour {
 public:
  std::array<engine::Ref<engine::Button>, 4> enterLeave;  // vehicle in, out, helicopter in, out
  engine::Ref<engine::Button> camera;
  engine::Ref<engine::Button> pause;

  void Update() override;
};

}  // namespace content
