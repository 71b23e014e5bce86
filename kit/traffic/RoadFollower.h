#pragma once
// Drives a traffic car along the road graph at a set speed, in the right-hand lane, turning at
// random at each junction (never straight back unless the road ends). It moves a kinematic body
// when the car has one, so the car pushes what it meets, and only while the car's record says
// traffic drives it.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "kit/traffic/RoadGraph.h"

namespace kit {

class RoadFollower : public engine::Behaviour {
 public:
  float speed = 8.0f;       // m/s
  float laneOffset = 2.0f;  // to the right of the road's centre line

  // Starts on the road from `from` to `to` at its start; false for a pair that is no road.
  bool SetRoute(std::shared_ptr<const RoadGraph> graph, int from, int to);
  int fromNode() const { return from_; }
  int toNode() const { return to_; }
  // Metres along the current road.
  float along() const { return along_; }
  // Where the car is placed for a point on a road (lane offset included).
  glm::vec3 LanePoint(int from, int to, float along) const;

  void FixedUpdate() override;

 private:
  void Place();
  int NextNode() const;

  std::shared_ptr<const RoadGraph> graph_;
  int from_ = -1;
  int to_ = -1;
  float along_ = 0;
};

}  // namespace kit
