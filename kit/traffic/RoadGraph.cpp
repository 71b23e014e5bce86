/*
 * Keeps the road network as a node list in which each node stores the indices of its neighbours.
 * AddNode hands out indices in order and nothing removes a node, so an index stays good for the
 * graph's life. Grid builds on AddNode and AddEdge, and the searches scan all nodes.
 */
#include "kit/traffic/RoadGraph.h"

#include <algorithm>
#include <limits>

namespace kit {

namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

int RoadGraph::AddNode(const glm::vec3& position) {
  nodes_.push_back({position, {}});
  return nodeCount() - 1;
}

bool RoadGraph::AddEdge(int a, int b) {
  if (!valid(a) || !valid(b) || a == b) return false;
  std::vector<int>& la = nodes_[static_cast<size_t>(a)].links;
  // Links are added on both sides together, so looking at one side finds a duplicate.
  if (std::find(la.begin(), la.end(), b) != la.end()) return false;
  la.push_back(b);
  nodes_[static_cast<size_t>(b)].links.push_back(a);
  ++edges_;
  return true;
}

std::vector<int> RoadGraph::NodesWithin(const glm::vec3& centre, float minDistance, float maxDistance) const {
  std::vector<int> out;
  for (int i = 0; i < nodeCount(); ++i) {
    const float d = FlatDistance(position(i), centre);
    if (d >= minDistance && d <= maxDistance) out.push_back(i);
  }
  return out;
}

int RoadGraph::Nearest(const glm::vec3& point) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < nodeCount(); ++i) {
    const float d = FlatDistance(position(i), point);
    // The strict comparison lets the lowest index win a tie.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

RoadGraph RoadGraph::Grid(const glm::vec3& origin, int columns, int rows, float spacing) {
  RoadGraph g;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      g.AddNode(origin + glm::vec3(static_cast<float>(c) * spacing, 0, static_cast<float>(r) * spacing));
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Nodes are numbered row by row: with 3 columns, column 1 of row 1 is node 4. Linking only
      // right and down adds each road once, 7 for 3 x 2.
      const int i = r * columns + c;
      if (c + 1 < columns) g.AddEdge(i, i + 1);
      if (r + 1 < rows) g.AddEdge(i, i + columns);
    }
  }
  return g;
}

}  // namespace kit
