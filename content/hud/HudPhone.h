#pragma once
// The free-play pieces of the HUD: the phone, and the grappling hook with its buttons.

#include "content/hud/GameHud.h"

namespace game {
class CellPhoneHandler;
class Game_Manager;
}  // namespace game

namespace content {

game::CellPhoneHandler* BuildPhone(const HudParts& parts, engine::GameObject* player, game::Game_Manager* gm);
void BuildGrappling(const HudParts& parts, engine::GameObject* player);
void RegisterHudTemplates();

}  // namespace content
