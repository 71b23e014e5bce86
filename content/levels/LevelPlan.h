#pragma once
// A level as plain data, generated from its (mode, level) seed over the mode's road grid: where
// the car starts, the junctions the route drives through, its checkpoint gates, coins, resetters
// on the wrong turns, the finish line and the countdown. Longer levels drive further, through more
// gates and past more wrong turns, with less time to spare.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace content::city {
struct CityLayout;
}

namespace content::levels {

// The streets a level can use: junction centres on the ground and the segments joining them.
struct RoadGrid {
  std::vector<glm::vec2> junctions;
  std::vector<std::pair<int, int>> segments;
  float roadWidth = 12;
};

// A place on the ground and the way it faces (degrees about +Y, 0 facing +Z).
struct Pose {
  glm::vec3 position{0.0f};
  float yawDegrees = 0;
};

struct LevelPlan {
  int mode = 1;
  int level = 1;
  Pose spawn;
  std::vector<int> route;       // junction indices, the start first and the finish last
  std::vector<glm::vec2> path;  // their centres on the ground, in driving order
  std::vector<Pose> checkpoints;
  std::vector<glm::vec3> coins;
  std::vector<Pose> resetters;
  Pose finish;
  float gateWidth = 12;
  float countdown = 900;  // seconds

  // Metres driven along the route, junction centre to junction centre.
  float RouteLength() const;
};

RoadGrid GridOf(const city::CityLayout& layout);

uint64_t LevelSeed(int mode, int level);

// Level `level` (1-based) of `levelCount`; the same inputs always give the same plan.
LevelPlan GenerateLevel(const RoadGrid& grid, int mode, int level, int levelCount);

}  // namespace content::levels
