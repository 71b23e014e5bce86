#pragma once
// What free play puts round the player once the city stands: the environment the player picked
// (the city's ground material, grass and light rigs through ModeHandler, Grass_Handler and
// LightHandler, and the skies the controller picks from), the player's outfit, the jetpack rig with
// its drone camera, the rider seen on a bike, the helicopter's level-horizon camera and the scene's
// ad settings.

namespace game {
class Game_Manager;
}

namespace content {

// Before the HUD is built: the jetpack's on-screen controls fly the rig made here.
void DressFreePlay(game::Game_Manager& gm);

}  // namespace content
