/*
 * Registers a simple title panel for each scene in the build list that has no builder yet, so
 * loading any listed scene shows something.
 */
#include "content/shared/PlaceholderScenes.h"

#include <string>

#include "engine/core/BuildInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace content {

void RegisterPlaceholderScenes(engine::Engine& engine) {
  const auto& list = engine.buildList();
  for (const std::string& name : list) {
    // Skipping these keeps a builder registered earlier from being replaced by the panel.
    if (engine.HasSceneBuilder(name)) continue;
    // The name is captured by copy because the builder runs later, after this loop has ended.
    engine.RegisterScene(name, [name] {
      engine::Canvas* canvas = engine::MakeCanvas("PlaceholderCanvas", engine::CanvasOrder::Panels);
      engine::Transform* root = &canvas->transform();
      engine::MakeImage("Backdrop", root, {0, 0}, {1280, 720}, {0.12f, 0.14f, 0.2f, 1});
      for (engine::Text* t :
           {engine::MakeText("Title", root, engine::build::kProductName, 64, {0, 80}, {1000, 100}),
            engine::MakeText("SceneName", root, "Scene: " + name, 32, {0, -20}, {1000, 60})}) {
        t->color = {0.95f, 0.95f, 0.9f, 1};
        t->alignment = engine::TextAnchor::MiddleCenter;
      }
    });
  }
}

}  // namespace content
