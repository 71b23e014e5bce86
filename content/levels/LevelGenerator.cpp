#include <algorithm>
#include <cmath>

#include "content/city/CityLayout.h"
#include "content/levels/LevelPlan.h"
#include "engine/core/RandomStream.h"

namespace content::levels {

namespace {

constexpr float kSpawnHeight = 0.8f;
// A resetter stands this far into a wrong turn beyond the junction's own square, so a car that
// cuts the corner of a right turn never meets it.
constexpr float kResetterInset = 10.0f;
constexpr float kCoinSpacing = 6.0f;

glm::vec3 Ground(glm::vec2 p, float y = 0) { return {p.x, y, p.y}; }

float YawTowards(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  return glm::degrees(std::atan2(d.x, d.y));
}

std::vector<std::vector<int>> Neighbours(const RoadGrid& grid) {
  std::vector<std::vector<int>> out(grid.junctions.size());
  for (const auto& [a, b] : grid.segments) {
    out[static_cast<size_t>(a)].push_back(b);
    out[static_cast<size_t>(b)].push_back(a);
  }
  return out;
}

// A walk that keeps to junctions it has not seen while it can, and never turns straight back.
std::vector<int> WalkRoute(const RoadGrid& grid, engine::RandomStream& rng, int segments) {
  const auto near = Neighbours(grid);
  std::vector<int> route{rng.Range(0, static_cast<int>(grid.junctions.size()))};
  std::vector<bool> seen(grid.junctions.size(), false);
  seen[static_cast<size_t>(route.front())] = true;
  while (static_cast<int>(route.size()) <= segments) {
    const int at = route.back();
    const int before = route.size() > 1 ? route[route.size() - 2] : -1;
    std::vector<int> fresh, any;
    for (int n : near[static_cast<size_t>(at)]) {
      if (n == before) continue;
      any.push_back(n);
      if (!seen[static_cast<size_t>(n)]) fresh.push_back(n);
    }
    const std::vector<int>& pick = fresh.empty() ? any : fresh;
    if (pick.empty()) break;
    const int next = pick[static_cast<size_t>(rng.Range(0, static_cast<int>(pick.size())))];
    seen[static_cast<size_t>(next)] = true;
    route.push_back(next);
  }
  // The finish stands where the route has not been before: a car passing it early (or starting on
  // it) would clear the level without driving it.
  for (size_t k = route.size() - 1; k > 1; --k) {
    if (std::find(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(k), route[k]) ==
        route.begin() + static_cast<std::ptrdiff_t>(k)) {
      route.resize(k + 1);
      break;
    }
  }
  return route;
}

bool OnRoute(const std::vector<int>& route, int a, int b) {
  for (size_t i = 1; i < route.size(); ++i) {
    if ((route[i - 1] == a && route[i] == b) || (route[i - 1] == b && route[i] == a)) return true;
  }
  return false;
}

}  // namespace

float LevelPlan::RouteLength() const {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

RoadGrid GridOf(const city::CityLayout& layout) {
  RoadGrid grid;
  for (const city::Junction& j : layout.junctions) grid.junctions.push_back(j.centre);
  for (const city::RoadSegment& s : layout.segments) grid.segments.emplace_back(s.from, s.to);
  grid.roadWidth = layout.roadWidth;
  return grid;
}

uint64_t LevelSeed(int mode, int level) {
  return (static_cast<uint64_t>(mode) << 32u) ^ (static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ull);
}

LevelPlan GenerateLevel(const RoadGrid& grid, int mode, int level, int levelCount) {
  LevelPlan plan;
  plan.mode = mode;
  plan.level = level;
  plan.gateWidth = grid.roadWidth;
  if (grid.junctions.size() < 2 || grid.segments.empty()) return plan;
  engine::RandomStream rng(LevelSeed(mode, level));
  // 0 for the first level of the mode, 1 for its last.
  const float d = levelCount > 1 ? static_cast<float>(level - 1) / static_cast<float>(levelCount - 1) : 0.0f;

  const int segments = 3 + static_cast<int>(std::lround(d * 11.0f));
  plan.route = WalkRoute(grid, rng, segments);
  auto at = [&](size_t i) { return grid.junctions[static_cast<size_t>(plan.route[i])]; };
  const size_t last = plan.route.size() - 1;
  for (size_t i = 0; i <= last; ++i) plan.path.push_back(at(i));

  plan.spawn = {Ground(at(0), kSpawnHeight), YawTowards(at(0), at(1))};

  // Gates on the route's junctions between start and finish, spread evenly.
  const int inner = static_cast<int>(last) - 1;
  const int gates = std::min(inner, 1 + static_cast<int>(std::lround(d * 7.0f)));
  for (int g = 0; g < gates; ++g) {
    const size_t i = 1 + static_cast<size_t>((g + 1) * (inner + 1) / (gates + 1) - 1);
    plan.checkpoints.push_back({Ground(at(i)), YawTowards(at(i - 1), at(i))});
  }

  // Coins along the stretches, in the lane the car keeps to.
  const int coins = 3 + static_cast<int>(std::lround(d * 15.0f));
  for (int c = 0, tries = 0; c < coins && tries < coins * 8; ++tries) {
    const size_t seg = static_cast<size_t>(rng.Range(0, static_cast<int>(last)));
    const glm::vec2 a = at(seg), b = at(seg + 1);
    const float t = rng.Range(0.3f, 0.7f);
    const glm::vec2 dir = glm::normalize(b - a);
    const glm::vec2 right{dir.y, -dir.x};
    const glm::vec2 p = a + (b - a) * t + right * rng.Range(-2.0f, 2.0f);
    // Each coin a pickup of its own: none within a car's length of another.
    bool apart = true;
    for (const glm::vec3& q : plan.coins)
      apart = apart && glm::distance(glm::vec2(q.x, q.z), p) > kCoinSpacing;
    if (!apart) continue;
    plan.coins.push_back(Ground(p, 1.0f));
    ++c;
  }

  // Resetters block wrong turns off the route, more of them further on.
  const auto near = Neighbours(grid);
  const int resetters = static_cast<int>(std::lround(d * 8.0f));
  for (size_t i = 1; i < last && static_cast<int>(plan.resetters.size()) < resetters; ++i) {
    const int j = plan.route[i];
    for (int n : near[static_cast<size_t>(j)]) {
      if (OnRoute(plan.route, j, n) || static_cast<int>(plan.resetters.size()) >= resetters) continue;
      if (rng.Value() > 0.5f + 0.5f * d) continue;
      const glm::vec2 from = at(i), to = grid.junctions[static_cast<size_t>(n)];
      const glm::vec2 p = from + glm::normalize(to - from) * (grid.roadWidth * 0.5f + kResetterInset);
      plan.resetters.push_back({Ground(p), YawTowards(from, to)});
    }
  }

  plan.finish = {Ground(at(last)), YawTowards(at(last - 1), at(last))};

  // Seconds: a fixed margin plus the route at a pace that rises with the level.
  const float pace = 6.5f + 3.5f * d;  // m/s
  plan.countdown = std::round(25.0f + plan.RouteLength() / pace);
  return plan;
}

}  // namespace content::levels
