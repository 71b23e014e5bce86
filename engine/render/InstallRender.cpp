/*
 * Adds a render system to the engine, with a GPU backend only when one can be made. Gl mode
 * without a window, or with a renderer that throws, leaves the backend null and carries on as Null
 * mode does.
 */
#include "engine/render/InstallRender.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderSystem& InstallRender(Engine& engine, RenderMode mode) {
  // The mode is ignored here: an existing system keeps the backend and view planning it has.
  if (auto* existing = engine.FindSystem<RenderSystem>()) return *existing;
  std::unique_ptr<RenderBackend> backend;
  if (mode == RenderMode::Gl) {
    PlatformSystem* platform = PlatformSystem::Current();
    if (platform && platform->window()) {
      try {
        backend = std::make_unique<GlRenderer>(platform->window());
      } catch (const std::exception& ex) {
        Log::Error("the world renderer could not start: {}; drawing nothing", ex.what());
      }
    } else {
      Log::Warning("no window to draw the world into; the world renderer runs headless");
    }
  }
  auto system = std::make_unique<RenderSystem>(std::move(backend));
  if (mode == RenderMode::Visibility) system->SetPlansViews(false);
  return *engine.AddOwnedSystem(std::move(system));
}

}  // namespace engine
