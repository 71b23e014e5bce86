#pragma once
// A loaded scene: its name, build number and root objects in order.

#include <string>
#include <vector>

namespace engine {

class GameObject;

// One scene load a behaviour asked for, as it was asked: the build number it resolved to and the
// scene's name (tests and scripts read these to see where the game wanted to go).
struct SceneRequest {
  std::string name;
  int buildIndex = -1;
  bool operator==(const SceneRequest&) const = default;
};

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::vector<GameObject*>& mutableRoots() { return roots_; }
  bool isLoaded() const { return true; }

  // The active scene first, then the scene of objects that survive scene loads.
  static const std::vector<Scene*>& Loaded();

 private:
  std::string name_;
  int buildIndex_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
