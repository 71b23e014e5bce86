#pragma once
// The way a chasing car takes over the road graph, laid out where a driver would put the wheels:
// in the right-hand lane, never on the centre line, and round each junction on a curve between
// the lanes rather than across the corner (the string-pulled path of a navigation mesh runs along
// the kerb at every turn, and a car following it mounts the kerb). A route that has to come back
// the way it went turns round inside a junction's square on a wide arc.
//
// The route is the cheapest over the graph from where the car is, in the direction it faces, to
// the road point nearest the goal; turning costs a little, turning round costs a block's drive.

#include <glm/glm.hpp>

#include <vector>

#include "kit/traffic/RoadGraph.h"

namespace kit {

struct LaneStyle {
  float laneOffset = 1.6f;      // right of the centre line
  float junctionRadius = 7.0f;  // turns begin and end this far from their node
  // Radius of the arc a car turns round on, centred on the junction's node: with the square of a
  // crossing 2 x 6.4 m across, 4.6 leaves a car's half width to the kerb.
  float uTurnRadius = 4.6f;
  float turnCost = 6.0f;    // metres a left or right turn is worth
  float uTurnCost = 80.0f;  // and turning round
  float curveStep = 1.5f;   // metres between points on a curve
};

struct LanePath {
  std::vector<glm::vec3> points;  // on the ground (y of the graph), first near the car
  std::vector<int> nodes;         // the junctions passed, in order
  bool ok() const { return points.size() >= 2; }
};

// The lane way from a car at `from` facing `heading` to the road point nearest `goal` (on the
// goal's side of the road); empty for a
// graph without roads.
LanePath PlanLanePath(const RoadGraph& graph, const glm::vec3& from, const glm::vec3& heading,
                      const glm::vec3& goal, const LaneStyle& style = {});

// The lane way along a given chain of nodes (at least two), from a point on the first road to a
// point on the last: what PlanLanePath lays out once it has its route.
LanePath LayOutLanes(const RoadGraph& graph, const glm::vec3& start, const std::vector<int>& nodes,
                     const glm::vec3& end, const LaneStyle& style = {});

}  // namespace kit
