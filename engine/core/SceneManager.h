#pragma once
// Scene loading by name or build number. Loads are deferred to the end of the frame; the last
// request of a frame wins; an unknown scene logs an error and the current one keeps running.

#include <string>
#include <string_view>

namespace engine {

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static SceneInfo GetActiveScene();
  static int sceneCountInBuildSettings();
  static std::string NameOf(int buildIndex);
};

}  // namespace engine
