#pragma once
// Gives the scene's grass the chosen environment's material on its first frame: snow-covered
// blades for snow, green ones otherwise.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

class Grass_Handler : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> Green_Grass;
  std::shared_ptr<engine::Material> Snow_grass;
  std::vector<engine::Ref<engine::Renderer>> Grass;

  void Start() override;
};

}  // namespace game
