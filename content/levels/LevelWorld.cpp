/*
 * Turns a mode number and an environment index into a drivable world. The mode picks the size and
 * seed of a generated layout, the road grid is read from that layout, and either the safari or the
 * town is then built over it. Both branches fill the same LevelWorld, so the caller gets a root, a
 * grid, a ground and grass in the same form. The environment is applied before any geometry is
 * made.
 */
#include "content/levels/LevelWorld.h"

#include <string>

#include "content/city/CityBatching.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/levels/SafariWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace content::levels {

// The seed depends on the mode alone, so mode 1 gets 117 and mode 4 gets 168, and neither the
// level nor the environment moves the streets.
city::CityParams WorldParams(int mode) {
  city::CityParams p;
  p.blocksX = 3;
  p.blocksZ = 3;
  p.blockSize = 44;
  p.lanesPerDirection = 2;
  p.seed = static_cast<uint32_t>(100 + 17 * mode);
  if (mode == kSafariMode) {
    // Open country: fewer, wider tracks and bigger fields between them.
    p.blocksX = 4;
    p.blocksZ = 4;
    p.blockSize = 52;
    p.lanesPerDirection = 1;
    p.laneWidth = 4.5f;
  }
  return p;
}

// Any index other than 0 or 1, negative ones included, falls through to night.
city::CityStyle StyleOf(int envIndex) {
  return envIndex == 0   ? city::CityStyle::Normal
         : envIndex == 1 ? city::CityStyle::Snow
                         : city::CityStyle::Night;
}

namespace {

// A few beds of grass on the corner lawns of the town, for the environment to colour.
void AddTownGrass(LevelWorld& world, const city::CityLayout& layout, const city::CityPalette& palette) {
  int i = 0;
  for (const city::Block& b : layout.blocks) {
    // Here i counts the beds laid, not the blocks passed, so names and seeds stay consecutive and
    // no bed is added after the fourth.
    if (b.kind != city::BlockKind::Park || i >= 4) continue;
    engine::GameObject* bed =
        engine::GameObject::Create("GrassBed" + std::to_string(i), &world.root->transform());
    const glm::vec2 c = b.inner.centre();
    bed->transform().SetPosition({c.x, layout.sidewalkHeight + 0.02f, c.y});
    engine::GrassSettings s;
    s.area = b.inner.size() * 0.8f;
    s.count = 1200;
    s.seed = static_cast<uint32_t>(i + 1);
    auto* grass = bed->AddComponent<engine::GrassRenderer>(s);
    grass->SetSharedMaterial(palette.grass);
    world.grass.push_back(grass);
    ++i;
  }
}

}  // namespace

LevelWorld BuildLevelWorld(int mode, int envIndex) {
  const city::CityStyle style = StyleOf(envIndex);
  city::ApplyCityEnvironment(style);
  const city::CityLayout layout = city::GenerateCity(WorldParams(mode));
  LevelWorld world;
  world.grid = GridOf(layout);
  if (mode == kSafariMode) {
    BuildSafari(world, layout, style);
    return world;
  }
  world.root = city::BuildCity(layout, style);
  const auto* map = world.root->GetComponent<city::CityMap>();
  AddTownGrass(world, layout, map->palette);
  city::BatchCityScenery(world.root);
  // The environment dressing repaints the first street's asphalt renderer it finds.
  world.ground = world.root->GetComponentInChildren<engine::MeshRenderer>();
  return world;
}

}  // namespace content::levels
