#pragma once
// Drives a wheeled vehicle after a target by road, the way a chasing police car does. Given the
// road graph it keeps to the lane and takes junctions on wide curves (RoadChasePath); without one
// it follows a path planned on the navigation mesh's road areas. Either way the plan is renewed as
// the target moves, and the car's own controller in DriveMode::External steers towards a point a
// little way along it, slowing for the bends ahead. The car moves only through its physics body;
// nothing here writes its transform.
//
// A car that makes almost no headway for stuckSeconds while it pulls (against a kerb, a lamp post,
// another car) backs out for backOutSeconds with the wheel turned the other way, then plans
// afresh on the other side of the road (and back again after the next time), to get past
// whatever stands in its lane. Something solid seen ahead on a straight (a parked or slower car)
// is braked for and passed on the other side in the first place. One that has lain on its side or roof for
// flipSeconds, or made no headway for strandSeconds, reports itself stranded: what to do with it (take it
// away unseen, bring another) is its owner's business.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshTypes.h"
#include "kit/traffic/RoadChasePath.h"
#include "kit/traffic/RoadGraph.h"

namespace kit {

class WheeledVehicle;

class RoadChaseDriver : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::NavQueryFilter roads{.areaMask = engine::kNavVehicleAreas};
  LaneStyle lanes;
  float topSpeed = 60.0f;     // km/h on a straight
  float cornerSpeed = 22.0f;  // km/h through a right-angled turn
  float replanSeconds = 1.0f;
  // Plans again only once the target has moved this far, or the car has strayed this far from
  // its way: a plan made mid-turn would choose the road by the car's slant.
  float replanMove = 4.0f;
  float replanOffPath = 4.0f;
  float steerLookAhead = 9.0f;   // metres along the path the car aims at, at speed
  float minLookAhead = 4.5f;     // and at a crawl, so it keeps to the curve of a turn
  float brakeLookAhead = 30.0f;  // how far on it looks for the bends it must slow for
  float stopDistance = 8.0f;     // pulls up this close to the target
  float maxSteerAngle = 35.0f;   // degrees the steering answers to in full
  float stuckSeconds = 1.5f;
  float stuckProgress = 1.0f;  // metres of headway that count as moving, per stuckSeconds
  float backOutSeconds = 1.2f;
  float strandSeconds = 10.0f;
  float flipSeconds = 2.0f;

  void SetRoads(std::shared_ptr<const RoadGraph> graph) { graph_ = std::move(graph); }
  const std::shared_ptr<const RoadGraph>& roadGraph() const { return graph_; }

  // Within stopDistance of the target (on the ground plane).
  bool reached() const;
  const std::vector<glm::vec3>& path() const { return path_; }
  // Reversing out of a place it could not drive on from.
  bool backingOut() const { return backOut_ > 0; }
  // How many times it has backed out since it was enabled.
  int backOuts() const { return backOuts_; }
  // Flipped or stuck past saving; cleared once it makes headway again.
  bool stranded() const { return stranded_; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  struct PathSpot {
    size_t segment = 0;  // the path's point the nearest stretch leads to
    glm::vec2 point{0.0f};
    float off = 0;  // from the car, on the ground
  };
  PathSpot Nearest() const;
  bool PlanStale() const;
  // km/h that still makes every bend within brakeLookAhead.
  float SafeSpeed() const;
  // Metres to something solid ahead on the car's line (not the target), -1 when clear.
  float BlockedAt(float mps) const;
  void Replan();
  // The point `ahead` metres on from where the car is nearest its path.
  glm::vec3 AimPoint(float ahead) const;
  // Watches headway and lean; true while the car should back out.
  bool Watch(float dt, bool pulling);

  engine::Ref<WheeledVehicle> vehicle_;
  std::shared_ptr<const RoadGraph> graph_;
  std::vector<glm::vec3> path_;
  float replanTimer_ = 0;
  glm::vec3 plannedFor_{0.0f};
  // Headway: where the car stood when the current window began, and how long it has run.
  glm::vec3 windowStart_{0.0f};
  float windowTime_ = 0;
  float noHeadway_ = 0;  // seconds since the last window with headway
  float upsideDown_ = 0;
  float backOut_ = 0;
  float backOutSteer_ = 0;
  float lastSteer_ = 0;
  int backOuts_ = 0;
  bool stranded_ = false;
  bool passing_ = false;  // planning in the lane mirrored across the centre line
  static constexpr float kLookInterval = 0.25f;
  float lookTimer_ = 0;
  float sinceSwap_ = 0;
  float blockedAt_ = -1;  // metres to what stands ahead in the lane, -1 when clear
};

}  // namespace kit
