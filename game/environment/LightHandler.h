#pragma once
// Lights the scene for the chosen environment on its first frame: the forest rigs for
// environment 1, the snow rig for snow, and for any other index one spot rig alone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class LightHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Snow_Light;
  engine::Ref<engine::GameObject> Forest_Light;
  engine::Ref<engine::GameObject> Forest_Light1;
  std::vector<engine::Ref<engine::GameObject>> Spot_Light;

  void Start() override;
};

}  // namespace game
