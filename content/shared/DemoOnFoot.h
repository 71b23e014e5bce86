#pragma once
// The on-foot half of the free-play stand-in: the player, armed, sits in the car at the start;
// the use control steps out beside it (the shoulder camera takes over, aiming shows the
// crosshair) and back in when near the car. A traffic system object holds both cameras.
// It stands in until the game's own vehicle entry takes over.

namespace engine {
class GameObject;
}

namespace content {

// `car` is driven by the player; `followRig` carries its follow camera.
void AddDemoOnFoot(engine::GameObject& car, engine::GameObject& followRig);

}  // namespace content
