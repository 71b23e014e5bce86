/*
 * Looks up the road lists as a system of the running engine.
 */
#include "kit/traffic/RoadUsers.h"

#include <memory>

#include "engine/core/Engine.h"

namespace kit {

RoadUsers* RoadUsers::Current() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  if (RoadUsers* existing = engine->FindSystem<RoadUsers>()) return existing;
  // The engine takes ownership; the caller gets only a plain pointer and must not delete it.
  return engine->AddOwnedSystem(std::make_unique<RoadUsers>());
}

}  // namespace kit

namespace kit {

RoadUsers* RoadUsers::Find() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->FindSystem<RoadUsers>() : nullptr;
}

}  // namespace kit
