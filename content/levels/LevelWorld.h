#pragma once
// The driving world of a mode scene, from the city generator at a smaller size: a compact town for
// modes 1 to 3 (each its own seed), and for mode 4 "SAFARI" the same kind of grid laid out as open
// country: dirt tracks over grassland, acacias, rocks and grazing animals. The environment choice
// (day, snow, night) dresses either.

#include <vector>

#include "content/city/CityLayout.h"
#include "content/city/CityStyle.h"
#include "content/levels/LevelPlan.h"

namespace engine {
class GameObject;
class GrassRenderer;
class Renderer;
}  // namespace engine

namespace content::levels {

struct LevelWorld {
  engine::GameObject* root = nullptr;
  RoadGrid grid;
  // The ground the environment dressing repaints, and the grass it re-colours.
  engine::Renderer* ground = nullptr;
  std::vector<engine::GrassRenderer*> grass;
};

inline constexpr int kSafariMode = 4;

city::CityParams WorldParams(int mode);
city::CityStyle StyleOf(int envIndex);
LevelWorld BuildLevelWorld(int mode, int envIndex);

}  // namespace content::levels
