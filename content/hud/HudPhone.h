#pragma once
// The free-play pieces of the HUD: the phone, and the grappling hook with its buttons.

#include "content/hud/GameHud.h"

namespace engine {
class Button;
}

namespace game {
class CellPhoneHandler;
class Game_Manager;
}  // namespace game

namespace content {

game::CellPhoneHandler* BuildPhone(const HudParts& parts, engine::GameObject* player, game::Game_Manager* gm);
// The phone's own HUD keys, built by the vehicle-entry code: the phone key opens the phone, the
// call key (the one DriveVehicle switches off indoors) becomes the keypad's call key.
void WirePhoneButtons(game::Game_Manager& gm, engine::Button* call);
void BuildGrappling(const HudParts& parts, engine::GameObject* player);
void RegisterHudTemplates();

}  // namespace content
