/*
 * Sets up the three systems in turn, then gives navigation a callback that gathers collider
 * geometry and animation its own viewer object.
 */
#include "engine/world/InstallWorld.h"

#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticGeometry.h"
#include "engine/world/CameraViewers.h"

namespace engine {

void InstallWorld(Engine& engine, WorldOptions options) {
  PhysicsWorld::Install(engine);
  // Copied by value into the callback, which runs at scene loads, after options is gone.
  const int mask = options.navLayerMask;
  NavSystem::Install(engine)->SetGeometryProvider(
      [mask](NavGeometry& g) { Physics::CollectStaticGeometry(g.vertices, g.indices, mask); });
  AnimatorSystem::Install(engine)->SetViewers(std::make_unique<CameraViewers>());
}

}  // namespace engine
