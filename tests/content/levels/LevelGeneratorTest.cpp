/*
 * Generates levels from each mode's city road grid and checks the plans geometrically, without
 * loading a scene. One test sweeps all the modes and levels for rules that hold everywhere; the
 * other compares the ends of mode 1 to see difficulty rise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/city/CityGenerator.h"
#include "content/levels/LevelPlan.h"
#include "content/levels/LevelWorld.h"

namespace {

using content::levels::GenerateLevel;
using content::levels::LevelPlan;
using content::levels::RoadGrid;

RoadGrid Grid(int mode) {
  return content::levels::GridOf(content::city::GenerateCity(content::levels::WorldParams(mode)));
}

// A segment is stored as one pair in either order, so both directions are compared.
bool Joined(const RoadGrid& g, int a, int b) {
  for (const auto& [x, y] : g.segments) {
    if ((x == a && y == b) || (x == b && y == a)) return true;
  }
  return false;
}

// Projects the point onto each leg of the path and keeps the smallest distance. Clamping t stops
// the projection at the leg's ends: for a leg from (0,0) to (10,0) and the point (13,4), t drops
// from 1.3 to 1 and the distance is 5. Consecutive path points must differ, since the leg's
// squared length is the divisor.
float DistanceToRoute(const LevelPlan& p, glm::vec2 q) {
  float best = 1e9f;
  for (size_t i = 1; i < p.path.size(); ++i) {
    const glm::vec2 a = p.path[i - 1], ab = p.path[i] - a;
    const float t = glm::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::distance(q, a + ab * t));
  }
  return best;
}

// Every level of every mode: a drivable route along the streets, gates and the finish on it,
// resetters off it, and the same plan from the same seed.
TEST(LevelGenerator, EveryLevelIsARouteAlongTheStreetsWithItsObjectsInPlace) {
  const int counts[] = {100, 50, 100, 100};
  for (int mode = 1; mode <= 4; ++mode) {
    const RoadGrid grid = Grid(mode);
    for (int level = 1; level <= counts[mode - 1]; ++level) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
      const LevelPlan p = GenerateLevel(grid, mode, level, counts[mode - 1]);
      // Asserted rather than expected: the checks below call back() on the route, which needs at
      // least one entry.
      ASSERT_GE(p.route.size(), 4u);
      for (size_t i = 1; i < p.route.size(); ++i) {
        EXPECT_TRUE(Joined(grid, p.route[i - 1], p.route[i]));
        if (i > 1) {
          EXPECT_NE(p.route[i], p.route[i - 2]);  // never straight back
        }
      }
      EXPECT_LT(glm::distance(glm::vec2(p.finish.position.x, p.finish.position.z), p.path.back()), 0.01f);
      EXPECT_EQ(std::count(p.route.begin(), p.route.end(), p.route.back()), 1);  // not passed on the way
      for (const auto& c : p.checkpoints) EXPECT_LT(DistanceToRoute(p, {c.position.x, c.position.z}), 0.01f);
      for (const auto& c : p.coins) EXPECT_LT(DistanceToRoute(p, {c.x, c.z}), 2.5f);
      // Clearance is measured from the road's centre line, so half the width is added: a 10 wide
      // road needs more than 10.
      for (const auto& r : p.resetters)
        EXPECT_GT(DistanceToRoute(p, {r.position.x, r.position.z}), grid.roadWidth * 0.5f + 5.0f);
      // Averaging 10 units per second must be enough to finish: a route of 600 needs a countdown
      // above 60.
      EXPECT_GT(p.countdown, p.RouteLength() / 10.0f);
      const LevelPlan again = GenerateLevel(grid, mode, level, counts[mode - 1]);
      EXPECT_EQ(again.route, p.route);
      EXPECT_EQ(again.coins.size(), p.coins.size());
    }
  }
}

TEST(LevelGenerator, LaterLevelsDriveFurtherThroughMoreObjectsWithLessTimeToSpare) {
  const RoadGrid grid = Grid(1);
  const LevelPlan first = GenerateLevel(grid, 1, 1, 100);
  const LevelPlan last = GenerateLevel(grid, 1, 100, 100);
  EXPECT_EQ(first.route.size(), 4u);
  EXPECT_TRUE(first.resetters.empty());
  // With four junctions in the first route, the last needs at least 13.
  EXPECT_GT(last.route.size(), first.route.size() * 3);
  EXPECT_GT(last.checkpoints.size(), first.checkpoints.size());
  EXPECT_GT(last.coins.size(), first.coins.size());
  EXPECT_FALSE(last.resetters.empty());
  // Seconds to spare per metre of route.
  EXPECT_LT(last.countdown / last.RouteLength(), first.countdown / first.RouteLength());
  // Different levels are different drives.
  EXPECT_NE(GenerateLevel(grid, 1, 2, 100).route, GenerateLevel(grid, 1, 3, 100).route);
}

}  // namespace
