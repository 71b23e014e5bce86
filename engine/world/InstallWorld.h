#pragma once
// Installs the simulated world into an engine: physics, navigation (built from the physics
// layer's static geometry at every scene load) and animation, whose pose culling asks the
// renderer's cameras. The app and scene tests call it.

namespace engine {

class Engine;

struct WorldOptions {
  // Layers whose static colliders become walkable navigation geometry.
  int navLayerMask = ~0;
};

void InstallWorld(Engine& engine, WorldOptions options = {});

}  // namespace engine
