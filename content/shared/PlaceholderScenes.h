#pragma once
// Until every scene of the build list has its real builder, each one that has none shows its name
// on a plain panel, and the free-play scene is a small drivable block. Real builders registered
// later replace these.

namespace engine {
class Engine;
}

namespace content {

void RegisterPlaceholderScenes(engine::Engine& engine);

}  // namespace content
