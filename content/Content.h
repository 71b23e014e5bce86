#pragma once
// Everything the game brings to the engine, in one call: the build list, every scene builder,
// template and data asset, and the run state with its store links. The app and the test fixture
// call this and nothing else, so a scene or table added here is in both.

namespace engine {
class Engine;
}

namespace content {

void RegisterContent(engine::Engine& engine);

}  // namespace content
