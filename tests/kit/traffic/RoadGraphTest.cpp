/*
 * Checks road graphs laid out as a grid or by hand: which nodes end up linked, which edges are
 * refused, and which nodes a search by distance returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/traffic/RoadGraph.h"

namespace {

TEST(RoadGraph, GridLinksNeighboursOnly) {
  const kit::RoadGraph g = kit::RoadGraph::Grid(glm::vec3(0), 4, 3, 10);
  EXPECT_EQ(g.nodeCount(), 12);
  // 3 links along each of the 3 rows and 4 across each of the 2 gaps between rows make 17.
  EXPECT_EQ(g.edgeCount(), 3 * 3 + 4 * 2);
  struct Case {
    int node;
    size_t links;
  };
  // Nodes are numbered four to a row: 0 and 11 are corners, 1 lies on the rim and 5 is inside.
  for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{5, 4}, Case{11, 2}}) {
    EXPECT_EQ(g.neighbours(c.node).size(), c.links) << "node " << c.node;
    for (int n : g.neighbours(c.node)) {
      EXPECT_FLOAT_EQ(glm::distance(g.position(n), g.position(c.node)), 10) << c.node << "-" << n;
    }
  }
}

TEST(RoadGraph, RefusesBadEdges) {
  kit::RoadGraph g;
  const int a = g.AddNode(glm::vec3(0)), b = g.AddNode(glm::vec3(10, 0, 0));
  EXPECT_TRUE(g.AddEdge(a, b));
  EXPECT_FALSE(g.AddEdge(b, a)) << "already there";
  EXPECT_FALSE(g.AddEdge(a, a));
  EXPECT_FALSE(g.AddEdge(a, 7));
  EXPECT_EQ(g.edgeCount(), 1);
  EXPECT_EQ(g.neighbours(a).size(), 1u);
}

TEST(RoadGraph, NodesInABandAroundAPoint) {
  const kit::RoadGraph g = kit::RoadGraph::Grid(glm::vec3(-50, 0, -50), 11, 11, 10);
  struct Case {
    glm::vec3 centre;
    float min, max;
    size_t count;
  };
  // Nodes stand from -50 to 50 in steps of 10, so one is exactly at the origin and its diagonal
  // neighbours are 14.14 away, inside the 14 to 14.2 band.
  const Case cases[] = {
      {{0, 0, 0}, 0, 0, 1},       // the centre node only
      {{0, 0, 0}, 9, 11, 4},      // the four next to it
      {{0, 0, 0}, 14, 14.2f, 4},  // the diagonals
      {{0, 30, 0}, 9, 11, 4},     // height does not count
      {{500, 0, 0}, 0, 100, 0},
  };
  for (const Case& c : cases) {
    const auto nodes = g.NodesWithin(c.centre, c.min, c.max);
    EXPECT_EQ(nodes.size(), c.count) << c.min << ".." << c.max;
    for (int n : nodes) {
      const glm::vec3 p = g.position(n);
      const float d = glm::length(glm::vec2(p.x - c.centre.x, p.z - c.centre.z));
      EXPECT_GE(d, c.min);
      EXPECT_LE(d, c.max);
    }
  }
  EXPECT_EQ(g.position(g.Nearest(glm::vec3(23, 0, -18))), glm::vec3(20, 0, -20));
  EXPECT_EQ(kit::RoadGraph().Nearest(glm::vec3(0)), -1);
}

}  // namespace
