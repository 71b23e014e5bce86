#pragma once
// Dresses one renderer for the chosen environment on the scene's first frame: the snow material
// for the snow environment, the night material otherwise.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Renderer;
class TerrainRenderer;
class Texture2D;
}  // namespace engine

namespace game {

class ModeHandler : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> Night_material;
  std::shared_ptr<engine::Material> Snow_material;
  engine::Ref<engine::Renderer> renderer;
  std::vector<std::shared_ptr<engine::Texture2D>> TextureWinter;
  std::vector<std::shared_ptr<engine::Texture2D>> TextureSummer;
  engine::Ref<engine::TerrainRenderer> terrain;

  void Start() override;

  // Gives the ground one new layer per layer it has, layer i with texture i (tiling kept). A list
  // shorter than the ground's layers is refused with a log line and changes nothing.
  static bool SetTerrainSplatMap(engine::TerrainRenderer& ground,
                                 const std::vector<std::shared_ptr<engine::Texture2D>>& textures);
};

}  // namespace game
