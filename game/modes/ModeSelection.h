#pragma once
// A simpler unlock list for a mode panel: the first "SelectedEnvIndex" + 1 modes are open, and
// the next locked one carries the watch-ad marker. Only the environment fixture panel uses it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ModeSelection : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Button>> Modes;
  std::vector<engine::Ref<engine::GameObject>> locks;
  std::vector<engine::Ref<engine::GameObject>> Video;
  engine::Ref<engine::GameObject> video_loading;

  void Start() override;
  void UnlockMode();

 private:
  void Apply();
};

}  // namespace game
