#pragma once
// "RivexGamePlay": the free-play city with its traffic and people, the player in the start car,
// parked cars, a bike and the helicopter on its pad, the music, and the HUD run by Game_Manager.

namespace engine {
class Engine;
}

namespace content {

void BuildFreePlayScene();
void RegisterFreePlay(engine::Engine& engine);

}  // namespace content
