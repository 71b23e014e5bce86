#pragma once
// Drives a traffic car along the road graph in the right-hand lane: straight along each road and
// on a smooth curve through each junction, turning at random (never straight back unless the road
// ends). It brakes for whatever lies on its path ahead (another traffic car, any RoadUser such as
// a person or the player) and stops `gap` short of it, gives way to a car already turning in the
// junction it is about to enter, and never moves into another traffic car's footprint.
//
// It moves a kinematic body when the car has one (so the car reports what it touches) and only
// while the car's record, if any, says traffic drives it.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/traffic/RoadGraph.h"

namespace engine {
class NavMeshObstacle;
class Rigidbody;
}  // namespace engine

namespace kit {

class VehicleRecord;

// A car's rectangle on the ground: centre, unit forward on the ground plane, half width and half
// length.
struct Footprint {
  glm::vec2 centre{0.0f};
  glm::vec2 forward{0.0f, 1.0f};
  glm::vec2 half{0.9f, 2.2f};

  bool Overlaps(const Footprint& other) const;
  // Distance from a ground point to the rectangle (0 inside).
  float Distance(glm::vec2 point) const;
};

class RoadFollower : public engine::Behaviour {
 public:
  float speed = 8.0f;           // cruising, m/s
  float laneOffset = 2.0f;      // to the right of the road's centre line
  float turnSpeed = 4.5f;       // m/s through a sharp turn
  float acceleration = 3.0f;    // m/s²
  float braking = 7.0f;         // m/s² used to plan stops; harder when something appears close
  float junctionRadius = 7.0f;  // turns begin and end this far from their node
  float gap = 2.0f;             // metres left to whatever it stops behind
  // Giving way, the front stops this far before the curve begins: clear of a crossing there.
  float stopLine = 4.0f;
  float lookAhead = 24.0f;         // metres of path checked ahead of the front bumper
  float rideHeight = 0.0f;         // the object's pivot above the road
  glm::vec2 halfSize{0.9f, 2.2f};  // half width, half length of the car on the ground
  // A car standing or creeping (under 3 m/s) puts a navigation obstacle over its footprint, so
  // people on foot walk round it; a faster one they keep clear of on their own (it brakes for
  // them, they flee it).
  bool obstacleWhenSlow = true;

  // Starts on the road from `from` to `to`, just past the junction at `from`; false for a pair
  // that is no road.
  bool SetRoute(std::shared_ptr<const RoadGraph> graph, int from, int to);
  int fromNode() const { return at_.from; }
  int toNode() const { return at_.to; }
  // The node after `toNode`, where the car turns next.
  int nextNode() const { return at_.next; }
  // Turning through the junction at toNode().
  bool inJunction() const { return at_.turning; }
  // Metres along the current road (while not turning).
  float along() const { return at_.turning ? 0.0f : at_.s; }
  float currentSpeed() const { return currentSpeed_; }
  // Held by something ahead or by a junction it gives way at.
  bool waiting() const { return waiting_; }
  // Where the car is placed for a point on a road (lane offset and ride height included).
  glm::vec3 LanePoint(int from, int to, float along) const;
  // Where the car stands on the ground now (as of its last fixed step).
  const Footprint& footprint() const { return print_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  // A place on the route: along a road (s in metres from `from`) or in the turn at `to` towards
  // `next` (s the curve's parameter, 0..1).
  struct Cursor {
    int from = -1;
    int to = -1;
    int next = -1;
    bool turning = false;
    float s = 0;
  };
  struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
  };
  struct Turn {
    glm::vec3 p0, control, p1;
    bool sharp = false;
  };

  bool Driving() const;
  float Length(int a, int b) const;
  float TurnIn(int a, int b) const;
  int PickNext(int from, int to) const;
  Turn TurnAt(const Cursor& c) const;
  Pose PoseAt(const Cursor& c) const;
  // Moves the cursor `distance` metres on; picks the road after each junction when `choose`,
  // otherwise stops (false) at the end of the first road whose turn is not decided yet.
  bool Advance(Cursor& c, float distance, bool choose) const;
  // Free metres ahead of the front bumper before something is in the way, up to lookAhead.
  float FreeDistance();
  // Highest speed that still makes the next sharp turn at turnSpeed.
  float TurnLimit() const;
  void Place(const Pose& pose);
  void UpdateObstacle(float dt);
  Footprint FootprintAt(const Pose& pose) const;

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<VehicleRecord> record_;
  engine::Ref<engine::NavMeshObstacle> obstacle_;
  float stoppedFor_ = 0;
  std::shared_ptr<const RoadGraph> graph_;
  Cursor at_;
  Footprint print_;
  Pose pose_;
  float currentSpeed_ = 0;
  bool waiting_ = false;
  bool registered_ = false;
};

}  // namespace kit
