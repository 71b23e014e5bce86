#pragma once
// Puts the player's way into and out of vehicles into free play: DriveVehicle on the player with
// the character parts it stands down, the phone and radio buttons, and the panel switch.

namespace engine {
class GameObject;
}

namespace game {
class DriveVehicle;
class Game_Manager;
}  // namespace game

namespace content {

struct DemoDriveParts;

// The player (gm.Player) is woken on its feet; the caller seats it where the scene starts.
game::DriveVehicle* AddFreePlayDrive(game::Game_Manager& gm, engine::GameObject& hud,
                                     const DemoDriveParts& world);

}  // namespace content
