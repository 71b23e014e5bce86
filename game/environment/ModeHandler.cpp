/*
 * Start reads the stored index once and assigns a shared material, so a later change of
 * environment does not show on this renderer. SetTerrainSplatMap is separate and works only on the
 * ground passed in.
 */
#include "game/environment/ModeHandler.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "game/environment/EnvIndex.h"

namespace game {

void ModeHandler::Start() {
  const int e = StoredEnvIndex();
  engine::Renderer* r = renderer.get();
  if (!r) {
    engine::Log::Warning("ModeHandler: no renderer to dress");
    return;
  }
  if (e == 1) {
    r->SetSharedMaterial(Snow_material);
    engine::Log::Info("Snow_material");
    return;
  }
  // Index 0 and any index above 1 end up here, though only 0 is logged.
  r->SetSharedMaterial(Night_material);
  if (e == 0) engine::Log::Info("Night_material");
}

bool ModeHandler::SetTerrainSplatMap(engine::TerrainRenderer& ground,
                                     const std::vector<std::shared_ptr<engine::Texture2D>>& textures) {
  const engine::TerrainLayers& old = ground.layers();
  if (textures.size() < old.size()) {
    engine::Log::Warning("ModeHandler: {} textures for {} ground layers; the ground keeps its own",
                         textures.size(), old.size());
    return false;
  }
  engine::TerrainLayers layers;
  layers.reserve(old.size());
  // Textures beyond the layer count are ignored: three textures for two layers use the first two.
  for (size_t i = 0; i < old.size(); ++i) layers.push_back({textures[i], old[i].tileSize});
  ground.SetLayers(std::move(layers));
  return true;
}

}  // namespace game
