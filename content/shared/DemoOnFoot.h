#pragma once
// The on-foot half of the free-play stand-in: the player, armed, sits in the car at the start;
// the use control steps out beside it (the shoulder camera takes over, aiming shows the
// crosshair) and back in when near the car. A traffic system object holds both cameras.
// It stands in until the game's own vehicle entry takes over.

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace content {

// `car` is driven by the player; `followRig` carries its follow camera. Returns the use-key seat,
// which a scene with its own way in and out switches off.
engine::Behaviour* AddDemoOnFoot(engine::GameObject& car, engine::GameObject& followRig);

}  // namespace content
