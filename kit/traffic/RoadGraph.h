#pragma once
// The roads traffic drives on, as content gives them: nodes at junctions and bends, undirected
// edges between them. Distances for spawning are measured on the ground plane.

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace kit {

class RoadGraph {
 public:
  int AddNode(const glm::vec3& position);
  // Two-way road between two different existing nodes; false (nothing added) otherwise or when
  // the road exists already.
  bool AddEdge(int a, int b);

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  int edgeCount() const { return edges_; }
  const glm::vec3& position(int node) const { return nodes_[static_cast<size_t>(node)].position; }
  std::span<const int> neighbours(int node) const { return nodes_[static_cast<size_t>(node)].links; }
  bool valid(int node) const { return node >= 0 && node < nodeCount(); }

  // Nodes whose ground distance from `centre` lies in [minDistance, maxDistance].
  std::vector<int> NodesWithin(const glm::vec3& centre, float minDistance, float maxDistance) const;
  // -1 for an empty graph.
  int Nearest(const glm::vec3& point) const;

  // Streets on a rectangular grid of blocks: columns x rows nodes, `spacing` apart, from `origin`
  // along +X and +Z.
  static RoadGraph Grid(const glm::vec3& origin, int columns, int rows, float spacing);

 private:
  struct Node {
    glm::vec3 position;
    std::vector<int> links;
  };
  std::vector<Node> nodes_;
  int edges_ = 0;
};

}  // namespace kit
