/*
 * Passes load requests and scene queries to the current engine and keeps no state of its own.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name) { Engine::Get().RequestScene(std::string(name)); }
void SceneManager::LoadScene(int buildIndex) { Engine::Get().RequestScene(buildIndex); }

SceneInfo SceneManager::GetActiveScene() {
  Scene& s = Engine::Get().activeScene();
  // The name is copied, so the result stays usable after the scene changes.
  return {s.name(), s.buildIndex()};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Get().buildList().size()); }

std::string SceneManager::NameOf(int buildIndex) {
  const auto& list = Engine::Get().buildList();
  // With three scenes, 0 to 2 give a name, while -1 and 3 give an empty string.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(buildIndex)];
}

}  // namespace engine
