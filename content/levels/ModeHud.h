#pragma once
// The mode scenes' own small HUD, until the full HUD template serves mode scenes: the pause
// button, the countdown, a speed readout, the checkpoint notice and the loading image, all under a
// LevelHud the level code talks to.

namespace engine {
class Text;
}

namespace game {
class LevelHud;
}

namespace content::levels {

struct ModeHudParts {
  game::LevelHud* hud = nullptr;
  engine::Text* timer = nullptr;
};

ModeHudParts AddModeHud(int mode);

}  // namespace content::levels
