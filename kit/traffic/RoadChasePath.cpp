#include "kit/traffic/RoadChasePath.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace kit {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265f;

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }
glm::vec3 Up(const glm::vec2& v, float y) { return {v.x, y, v.y}; }
// Right of a direction of travel on the ground plane (up x forward).
glm::vec2 RightOf(glm::vec2 dir) { return {dir.y, -dir.x}; }
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

glm::vec2 Direction(const RoadGraph& g, int a, int b) {
  const glm::vec2 d = Flat(g.position(b)) - Flat(g.position(a));
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : glm::vec2(0, 1);
}

float Length(const RoadGraph& g, int a, int b) {
  return glm::distance(Flat(g.position(a)), Flat(g.position(b)));
}

// A point's place on one road: the road a->b and how far along it from a.
struct OnRoad {
  int a = -1, b = -1;
  float along = 0;
  float off = kInf;  // ground distance from the road's centre line
};

OnRoad NearestRoad(const RoadGraph& g, const glm::vec3& point) {
  OnRoad best;
  const glm::vec2 p = Flat(point);
  for (int a = 0; a < g.nodeCount(); ++a) {
    for (int b : g.neighbours(a)) {
      if (b < a) continue;
      const glm::vec2 pa = Flat(g.position(a)), ab = Flat(g.position(b)) - pa;
      const float len2 = glm::dot(ab, ab);
      const float k = len2 > 1e-8f ? std::clamp(glm::dot(p - pa, ab) / len2, 0.0f, 1.0f) : 0.0f;
      const float d = glm::distance(p, pa + ab * k);
      if (d < best.off) best = {a, b, k * std::sqrt(len2), d};
    }
  }
  return best;
}

OnRoad Reversed(const RoadGraph& g, const OnRoad& r) {
  return {r.b, r.a, Length(g, r.a, r.b) - r.along, r.off};
}

enum class Turn { Straight, Side, Round };

Turn TurnKind(glm::vec2 in, glm::vec2 out) {
  const float along = glm::dot(in, out);
  if (along < -0.9f) return Turn::Round;
  if (along > 0.97f) return Turn::Straight;
  return Turn::Side;
}

float TurnCost(const RoadGraph& g, int from, int via, int to, const LaneStyle& s) {
  if (to == from) return s.uTurnCost;
  switch (TurnKind(Direction(g, from, via), Direction(g, via, to))) {
    case Turn::Straight: return 0;
    case Turn::Round: return s.uTurnCost;
    case Turn::Side: break;
  }
  return s.turnCost;
}

// Cheapest chain of nodes [start.a, start.b, ..., n, m] whose last road n->m holds the goal; a
// chain of the start road alone when the goal lies ahead on it.
std::vector<int> Route(const RoadGraph& g, const OnRoad& start, const OnRoad& goal, const LaneStyle& s) {
  // States are directed roads (arrived at `node` from `from`), numbered per node and link.
  std::vector<int> first(static_cast<size_t>(g.nodeCount()) + 1, 0);
  for (int n = 0; n < g.nodeCount(); ++n)
    first[static_cast<size_t>(n) + 1] =
        first[static_cast<size_t>(n)] + static_cast<int>(g.neighbours(n).size());
  auto id = [&](int from, int node) {
    const auto links = g.neighbours(node);
    const auto it = std::find(links.begin(), links.end(), from);
    return first[static_cast<size_t>(node)] + static_cast<int>(it - links.begin());
  };
  const size_t states = static_cast<size_t>(first.back());
  std::vector<float> cost(states, kInf);
  std::vector<int> back(states, -1);
  std::vector<std::pair<int, int>> road(states);  // (from, node) of each state
  for (int n = 0; n < g.nodeCount(); ++n) {
    for (int from : g.neighbours(n)) road[static_cast<size_t>(id(from, n))] = {from, n};
  }

  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const int origin = id(start.a, start.b);
  cost[static_cast<size_t>(origin)] = Length(g, start.a, start.b) - start.along;
  open.push({cost[static_cast<size_t>(origin)], origin});
  while (!open.empty()) {
    const auto [c, state] = open.top();
    open.pop();
    if (c > cost[static_cast<size_t>(state)]) continue;
    const auto [from, node] = road[static_cast<size_t>(state)];
    for (int next : g.neighbours(node)) {
      const int to = id(node, next);
      const float nc = c + TurnCost(g, from, node, next, s) + Length(g, node, next);
      if (nc < cost[static_cast<size_t>(to)]) {
        cost[static_cast<size_t>(to)] = nc;
        back[static_cast<size_t>(to)] = state;
        open.push({nc, to});
      }
    }
  }

  // Straight on along the start road when the goal is ahead on it.
  float best = kInf;
  int bestState = -1;
  int bestEnd = -1;
  const OnRoad goalAhead = (goal.a == start.a && goal.b == start.b) ? goal : Reversed(g, goal);
  if (goalAhead.a == start.a && goalAhead.b == start.b && goalAhead.along >= start.along)
    best = goalAhead.along - start.along;
  for (size_t st = 0; st < states; ++st) {
    if (cost[st] == kInf) continue;
    const auto [from, node] = road[st];
    if (node != goal.a && node != goal.b) continue;
    const OnRoad out = node == goal.a ? goal : Reversed(g, goal);
    const float total = cost[st] + TurnCost(g, from, node, out.b, s) + out.along;
    if (total < best) {
      best = total;
      bestState = static_cast<int>(st);
      bestEnd = out.b;
    }
  }
  if (best == kInf) return {};
  if (bestState < 0) return {start.a, start.b};
  std::vector<int> chain{bestEnd};
  for (int st = bestState; st >= 0; st = back[static_cast<size_t>(st)]) {
    chain.push_back(road[static_cast<size_t>(st)].second);
    if (st == origin) break;
  }
  chain.push_back(start.a);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

void AddCurve(std::vector<glm::vec2>& out, glm::vec2 p0, glm::vec2 c, glm::vec2 p1, float step) {
  const float length = glm::distance(p0, c) + glm::distance(c, p1);
  const int n = std::max(3, static_cast<int>(std::ceil(length / step)));
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float u = 1 - t;
    out.push_back(u * u * p0 + 2 * u * t * c + t * t * p1);
  }
}

// Where the lines through p0 along d0 and through p1 along d1 cross; their midpoint when they
// run parallel.
glm::vec2 Meet(glm::vec2 p0, glm::vec2 d0, glm::vec2 p1, glm::vec2 d1) {
  const float den = Cross(d0, d1);
  if (std::abs(den) < 1e-4f) return (p0 + p1) * 0.5f;
  return p0 + d0 * (Cross(p1 - p0, d1) / den);
}

}  // namespace

LanePath LayOutLanes(const RoadGraph& g, const glm::vec3& start, const std::vector<int>& nodes,
                     const glm::vec3& end, const LaneStyle& s) {
  LanePath path;
  if (nodes.size() < 2) return path;
  for (int n : nodes) {
    if (!g.valid(n)) return path;
  }
  const size_t legs = nodes.size() - 1;
  const float y = g.position(nodes[0]).y;
  const float off = s.laneOffset;
  auto along = [&](size_t leg, const glm::vec3& p) {
    const glm::vec2 a = Flat(g.position(nodes[leg]));
    return std::clamp(glm::dot(Flat(p) - a, Direction(g, nodes[leg], nodes[leg + 1])), 0.0f,
                      Length(g, nodes[leg], nodes[leg + 1]));
  };
  const float startAlong = along(0, start);
  const float endAlong = along(legs - 1, end);

  std::vector<glm::vec2> pts;
  {
    const glm::vec2 d = Direction(g, nodes[0], nodes[1]);
    pts.push_back(Flat(g.position(nodes[0])) + d * startAlong + RightOf(d) * off);
  }
  for (size_t i = 1; i < legs; ++i) {
    const glm::vec2 node = Flat(g.position(nodes[i]));
    const glm::vec2 in = Direction(g, nodes[i - 1], nodes[i]), out = Direction(g, nodes[i], nodes[i + 1]);
    const float inLength = Length(g, nodes[i - 1], nodes[i]), outLength = Length(g, nodes[i], nodes[i + 1]);
    float cutIn = std::min(s.junctionRadius, 0.45f * inLength);
    float cutOut = std::min(s.junctionRadius, 0.45f * outLength);
    // A car already in the turn, or a goal just round it: the curve begins or ends there.
    if (i == 1) cutIn = std::clamp(inLength - startAlong, 0.5f, cutIn);
    if (i + 1 == legs) cutOut = std::clamp(endAlong, 0.5f, cutOut);
    const glm::vec2 p0 = node - in * cutIn + RightOf(in) * off;
    const glm::vec2 p1 = node + out * cutOut + RightOf(out) * off;
    const bool round = nodes[i + 1] == nodes[i - 1] || TurnKind(in, out) == Turn::Round;
    if (round) {
      // Out to the right, over the top of an arc about the node, and back into the other lane.
      const float r = std::max(s.uTurnRadius, off);
      const glm::vec2 right = RightOf(in);
      pts.push_back(p0);
      const int n = std::max(6, static_cast<int>(std::ceil(kPi * r / s.curveStep)));
      for (int k = 0; k <= n; ++k) {
        const float a = kPi * static_cast<float>(k) / static_cast<float>(n);
        pts.push_back(node + right * (r * std::cos(a)) + in * (r * std::sin(a)));
      }
      pts.push_back(p1);
    } else if (TurnKind(in, out) == Turn::Straight) {
      pts.push_back(p0);
      pts.push_back(p1);
    } else {
      AddCurve(pts, p0, Meet(p0, in, p1, out), p1, s.curveStep);
    }
  }
  {
    // The car pulls up on the goal's side of the road, even across the other lane: pulled up on
    // the far side it would stop too far from someone on the pavement.
    const glm::vec2 a = Flat(g.position(nodes[legs - 1]));
    const glm::vec2 d = Direction(g, nodes[legs - 1], nodes[legs]);
    const float side = glm::dot(Flat(end) - a, RightOf(d)) >= 0 ? 1.0f : -1.0f;
    pts.push_back(a + d * endAlong + RightOf(d) * (std::abs(off) * side));
  }
  // Neighbours closer than a few centimetres only make the steering twitch.
  for (const glm::vec2& p : pts) {
    if (path.points.empty() || glm::distance(Flat(path.points.back()), p) > 0.05f)
      path.points.push_back(Up(p, y));
  }
  path.nodes.assign(nodes.begin() + 1, nodes.end() - 1);
  return path;
}

LanePath PlanLanePath(const RoadGraph& g, const glm::vec3& from, const glm::vec3& heading,
                      const glm::vec3& goal, const LaneStyle& s) {
  OnRoad start = NearestRoad(g, from);
  const OnRoad target = NearestRoad(g, goal);
  if (start.a < 0 || target.a < 0) return {};
  if (glm::dot(Flat(heading), Direction(g, start.a, start.b)) < 0) start = Reversed(g, start);
  const std::vector<int> chain = Route(g, start, target, s);
  if (chain.size() < 2) return {};
  return LayOutLanes(g, from, chain, goal, s);
}

}  // namespace kit
