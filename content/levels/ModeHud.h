#pragma once
// The mode scenes' HUD: the gameplay HUD template in its mode form, with what a level adds on top
// (the countdown and the mode, a checkpoint notice that goes by itself, Esc for pause) and the
// LevelHud the level code talks to, driving the template's own controller.

namespace engine {
class Text;
}

namespace game {
class HudMenuListener;
class LevelHud;
}  // namespace game

namespace content::levels {

struct ModeHudParts {
  game::LevelHud* hud = nullptr;
  game::HudMenuListener* listener = nullptr;
  engine::Text* timer = nullptr;
};

ModeHudParts AddModeHud(int mode);

}  // namespace content::levels
