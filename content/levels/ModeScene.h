#pragma once
// Scenes 2 to 5, one per mode: the mode's driving world, its generated levels as inactive shells,
// the level manager with the level cars from the car table, the HUD, music, the environment
// dressing, the traffic system with the vehicle follow camera, and the finish stage.

namespace engine {
class Engine;
}

namespace content::levels {

void BuildModeScene(int mode);
void RegisterLevels(engine::Engine& engine);

}  // namespace content::levels
