/*
 * Gives the engine a main-thread queue that runs on unscaled time, adding its system on the first
 * Get that finds none and reusing it afterwards.
 */
#include "engine/core/MainThreadQueueSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

MainThreadQueueSystem::MainThreadQueueSystem() : queue_([] { return Time::unscaledTimeAsDouble(); }) {}

MainThreadQueue& MainThreadQueueSystem::Get() {
  Engine& engine = Engine::Get();
  if (auto* existing = engine.FindSystem<MainThreadQueueSystem>()) return existing->queue();
  return engine.AddOwnedSystem(std::make_unique<MainThreadQueueSystem>())->queue();
}

}  // namespace engine
